/*
 * Moves dry contacts between their table and map rows and what the dialog shows and sends. A map
 * row holds its count at element 0, then count group codes, then count alarm indexes. Every reader
 * goes through BoundedCount, so a stored count can never reach past the row or past the one-byte
 * MapCount field. The mode comes from the use bit in the register and the contact type in the
 * record. DryContactFrame assembles a record from a mode, a name and a map row, and wraps it in a
 * length-prefixed config frame.
 */
#include "DryContacts.h"

#include "ModbusFrame.h"

#include <algorithm>

namespace qvn {

namespace {

// Index of NameLen within a table row. The name bytes follow it, from index 3 on.
constexpr int NameLengthField = 2; // use, contact type, then the length-prefixed name
// The use bits sit in the register's high byte, with contact 1 at bit 8.
constexpr int DryContactUseShift = 8;

// MapCount as far as the row and the one-byte field of a record can hold it.
int BoundedCount(std::span<const int> mapRow) {
    if (mapRow.empty())
        return 0;
    // A 651-element row has room for 325 mappings, so the bound is min(325, 255) = 255. A negative
    // count becomes 0.
    const int room = int(mapRow.size() - 1) / 2;
    return std::clamp(mapRow[0], 0, std::min(room, 255));
}

} // namespace

ContactMode ShownContactMode(int dryContactRegister, int contact, int contactType) {
    // Contact 1 tests 0x100 and contact 5 tests 0x1000.
    const int useBit = 1 << (DryContactUseShift + contact - 1);
    if ((dryContactRegister & useBit) == 0)
        return ContactMode::NotUsed;
    return contactType == 1 ? ContactMode::NormalClose : ContactMode::NormalOpen;
}

QByteArray DryContactName(std::span<const int> tableRow) {
    if (tableRow.size() <= size_t(NameLengthField))
        return {};
    // Counts the elements after NameLen: a 31-element row gives 28. A larger NameLen is cut to
    // that.
    const int available = int(tableRow.size()) - NameLengthField - 1;
    const int length = std::clamp(tableRow[NameLengthField], 0, available);
    QByteArray name;
    for (int k = 1; k <= length; ++k)
        name.append(char(tableRow[size_t(NameLengthField + k)]));
    return name;
}

QList<MappedAlarm> MappedAlarms(std::span<const int> mapRow) {
    const int count = BoundedCount(mapRow);
    QList<MappedAlarm> alarms;
    for (int k = 1; k <= count; ++k)
        alarms.append({mapRow[size_t(k)], mapRow[size_t(count + k)]});
    return alarms;
}

void StoreMapping(const QList<MappedAlarm>& alarms, std::span<int> mapRow) {
    if (mapRow.empty())
        return;
    // Bounded only by the row's room, not by 255. Readers cap the count later through
    // BoundedCount.
    const int count = std::min(int(alarms.size()), int(mapRow.size() - 1) / 2);
    mapRow[0] = count;
    for (int k = 1; k <= count; ++k) {
        mapRow[size_t(k)] = alarms[k - 1].group;
        mapRow[size_t(count + k)] = alarms[k - 1].index;
    }
}

void CopyMapping(std::span<const int> from, std::span<int> to) {
    const int count = BoundedCount(from);
    // Copies the count and its 2·count entries, cut to the size of the target. Target elements
    // beyond that keep their old values.
    const size_t elements = std::min(size_t(2 * count + 1), to.size());
    std::copy_n(from.begin(), elements, to.begin());
}

QByteArray DryAlarm(std::span<const int> mapRow) {
    const int count = BoundedCount(mapRow);
    QByteArray bytes;
    // The low byte of each element, groups first and indexes second: the layout a record carries.
    for (int k = 1; k <= 2 * count; ++k)
        bytes.append(char(mapRow[size_t(k)]));
    return bytes;
}

QByteArray DryContactFrame(int contact, ContactMode mode, const QByteArray& name,
                           std::span<const int> mapRow) {
    // The wire codes for use and for contact type. A contact that is not used still sends type 1.
    constexpr char Used = 1, NotUsed = 2, NormalClose = 1, NormalOpen = 2;
    QByteArray record;
    record.append(char(contact));
    switch (mode) {
    case ContactMode::NotUsed:
        record.append(NotUsed).append(NormalClose);
        break;
    case ContactMode::NormalClose:
        record.append(Used).append(NormalClose);
        break;
    case ContactMode::NormalOpen:
        record.append(Used).append(NormalOpen);
        break;
    }
    // NameLen is the byte count of the name (code page 949 bytes), not its character count.
    record.append(char(name.size())).append(name);
    const int count = BoundedCount(mapRow);
    record.append(char(count));
    // With no mapped alarm, the single 0 MapCount byte ends the record.
    if (count > 0)
        record.append(DryAlarm(mapRow));

    const QByteArray selector = QByteArray::fromHex("0107"); // group 1, write a dry contact
    const QByteArray data = selector + record;
    QByteArray frame;
    frame.append(char(UnitAddress)).append(char(FC_CONFIG));
    // The length covers the selector and the record. A 3-byte name with no mapping gives a
    // 1+2+1+3+1 = 8-byte record, so the length is 10.
    frame.append(IntToBytes(int(data.size())));
    return frame + data;
}

} // namespace qvn
