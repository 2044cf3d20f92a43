#pragma once

#include "ControllerRecords.h"

#include <QByteArray>
#include <QList>

#include <span>

// The dry contacts as the alarm settings dialog and the mapping windows handle them: the mode a
// contact is shown in, its name, its mapped alarms and the frame that writes it. Bytes in, bytes
// out; the forms only show and take them.
namespace qvn {

// The entries of a contact's mode list, in list order.
enum class ContactMode { NotUsed = 0, NormalClose = 1, NormalOpen = 2 };

// The mode a contact is shown in: not used when its bit in DryContactUse (the high byte of
// register 39) is clear, whatever its record says; else by the record's contact type (1 normal
// close, anything else normal open). contact is 1-based.
ContactMode ShownContactMode(int dryContactRegister, int contact, int contactType);

// The name bytes of a contact's table row (use, contact type, NameLen, the name), bounded by the
// row whatever NameLen claims.
QByteArray DryContactName(std::span<const int> tableRow);

// One alarm mapped onto a contact: its group code and its position in the group's list.
struct MappedAlarm {
    int group = 0;
    int index = 0;
    bool operator==(const MappedAlarm&) const = default;
};

// The alarms of a map row (MapCount, the group codes, the alarm indexes), in row order. A count
// the row cannot hold is bounded by it.
QList<MappedAlarm> MappedAlarms(std::span<const int> mapRow);

// Writes alarms into a map row: MapCount, then their group codes, then their indexes. Only the
// elements the count covers are written.
void StoreMapping(const QList<MappedAlarm>& alarms, std::span<int> mapRow);

// Copies MapCount and the 2 x MapCount entries behind it from one row to another.
void CopyMapping(std::span<const int> from, std::span<int> to);

// The mapping bytes of a row as a record carries them: the group codes, then the alarm indexes.
QByteArray DryAlarm(std::span<const int> mapRow);

// The frame that writes one contact (function 0x64, group 1, sub-operation 7): contact number,
// use and type by mode ("not used" sends use 2 and type 1), NameLen and the name bytes, MapCount
// and DryAlarm, or a single 0 for no mapped alarm. The length field counts from the group byte
// to the end. name holds at most DryContactNameMax bytes (the caller keeps to that).
QByteArray DryContactFrame(int contact, ContactMode mode, const QByteArray& name,
                           std::span<const int> mapRow);

} // namespace qvn
