#pragma once

#include <QByteArray>

#include <array>

// The three controller records the console reads in its connect sequence: the identity record,
// the Ethernet settings and the dry-contact records. Each parser is also fed the frame the console
// itself wrote once the controller acknowledges it, so that the console shows what was written
// without a re-read. Every parser checks the length it needs first and leaves its output alone
// when the bytes are not there: a short reply must not leave a half-updated record behind.
namespace qvn {

// The controller's 15-byte identity record, one integer (0-255) per byte: firmware version x 10,
// firmware year, month, day, hardware version, three unused bytes, manufacture year, month, day,
// serial number first part, serial number second part as 24 bits high byte first.
inline constexpr int ControllerInfoSize = 15;
using ControllerInfoRecord = std::array<int, ControllerInfoSize>;

// From a read reply: data = the record bytes, possibly followed by CRC bytes, which are ignored.
// Fills all 15 entries. Returns false and changes nothing when fewer than 15 bytes are present.
bool ParseControllerInfo(const QByteArray& data, ControllerInfoRecord& info);

// From the write frame the console sent, after the controller acknowledged it: data = the frame
// less its first six bytes, that is hardware version, three zero bytes, the dateBytes (0-3)
// manufacture date bytes the operator filled, serial first part and the three bytes of its second
// part. The frame carries no firmware version, so entries 0-3 never change.
//
// The dialog refuses a write with an emptied date field, so its frames carry all three date
// bytes. A frame with fewer is still read without shifting the serial number: the date bytes
// present are taken as the LAST fields of year, month, day (two bytes are month and day, one is
// the day).
// The entries of absent fields keep what the controller last reported. The serial part is always
// the last four bytes and the date bytes are the ones just before it; dateBytes is clamped to
// 0-3 and to what the data holds, so a miscounted frame cannot shift the serial number into the
// date. Returns false and changes nothing when data holds fewer than the 8 bytes of hardware
// version, three zeros and serial number.
bool ParseSentControllerInfo(const QByteArray& data, int dateBytes, ControllerInfoRecord& info);

// Display texts of the 43-byte Ethernet settings record: MAC address (6 bytes), IP address,
// subnet mask, gateway (4 each), then five SNMP managers of 4 address bytes and 1 access byte.
struct IPSetTexts {
    QByteArray MacText; // "00.1A.2B.3C.4D.5E"
    QByteArray IpText, SubnetText, GatewayText;
    std::array<QByteArray, 5> ManagerIpText;
    std::array<QByteArray, 5> ManagerAccessText;
};

inline constexpr int IPSetRecordSize = 43;

// Each byte in decimal with at least two digits, joined by ".": C0 A8 32 05 gives
// "192.168.50.05". The settings dialog splits the text at the dots and writes each part back as
// a number, so the padding does not change the value. Every byte of the argument is used; the
// callers pass four.
QByteArray BytesToIp(const QByteArray& four);

// Each byte as two upper-case hexadecimal digits, joined by ".". Every byte of the argument is
// used; the callers pass six.
QByteArray BytesToMac(const QByteArray& six);

// "Get " for bit 0, "Set " for bit 1, "Trap " for bit 2, in that order; empty when none is set.
// Bits 3-7 mean nothing to the controller and are dropped, so a write-back clears them.
QByteArray SnmpAccessText(int access);

// data = the 43 record bytes (trailing bytes ignored). Returns false and changes nothing when
// fewer than 43 bytes are present.
bool ParseIPSetRecord(const QByteArray& data, IPSetTexts& texts);

// Dry-contact tables: room for contacts 1..16 (index = contact - 1), of which the controller
// has 5.
inline constexpr int DryContactSlots = 16;
// Per contact: use, contact type, NameLen, the NameLen name bytes, MapCount.
inline constexpr int DryContactTableWidth = 31;
// Per contact: MapCount, the MapCount group codes, the MapCount alarm indexes.
inline constexpr int DryContactMapWidth = 651;
inline constexpr int DryContactNameMax = DryContactTableWidth - 4;    // 27
inline constexpr int DryContactMapMax = (DryContactMapWidth - 1) / 2; // 325
using DryContactTable = std::array<std::array<int, DryContactTableWidth>, DryContactSlots>;
using DryContactMap = std::array<std::array<int, DryContactMapWidth>, DryContactSlots>;
struct DryContactTables {
    DryContactTable table{};
    DryContactMap map{};
};

// data = one dry-contact record from its contact-number byte on (trailing bytes ignored): contact
// number, use, contact type, NameLen, the name bytes (code page 949, stored byte for byte),
// MapCount, MapCount group codes, MapCount alarm indexes. Returns the contact number parsed
// (1..16), or 0 when the record was dropped because it does not fit the tables or the data: too
// short for what its NameLen or MapCount claim, a contact number outside 1..16 or a name longer
// than 27 bytes. A dropped record changes nothing; a cut name or mapping would show the operator
// a contact the controller does not have. (The map row holds 325 mapped alarms, more than the
// one-byte MapCount can claim.)
//
// Only the elements the record covers are written: the table row's elements past the MapCount
// and, for MapCount 0, every map element but the first keep their old values. Readers go by the
// counts, so the stale elements are never seen.
int ParseDryContact(const QByteArray& data, DryContactTables& tables);

} // namespace qvn
