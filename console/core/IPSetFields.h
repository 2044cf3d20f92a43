#pragma once

#include "ControllerRecords.h"

#include <QByteArray>
#include <QString>

#include <array>

// The IP settings record as the settings dialog edits it: octets as decimal texts, MAC bytes as
// hexadecimal texts, SNMP access as bytes. The dialog's OK sends the whole record, taking each
// block it was not asked to change from the values kept from the last record read or written.
namespace qvn {

inline constexpr int SnmpManagerCount = 5;

// SnmpAccess bits.
inline constexpr int SnmpGet = 0x01;
inline constexpr int SnmpSet = 0x02;
inline constexpr int SnmpTrap = 0x04;

struct IPSetFields {
    std::array<QString, 4> IpOctets;
    std::array<QString, 4> GatewayOctets;
    std::array<QString, 4> SubnetOctets;
    std::array<QString, 6> MacBytes;
    std::array<std::array<QString, 4>, SnmpManagerCount> ManagerOctets;
    std::array<int, SnmpManagerCount> ManagerAccess{};
};

// The access byte the texts of SnmpAccessText stand for: "Get " 1, "Set " 2, "Trap " 4.
int SnmpAccessByte(const QByteArray& accessText);

// Takes the parts of every address text that is not empty into kept; an empty text (no record
// read yet) leaves its part as an earlier fill left it. The access bytes are always rebuilt.
void KeepIPSetTexts(const IPSetTexts& texts, IPSetFields& kept);

// The write request of the whole record: 01 47 00 2C 02 and the 43 record bytes in record order
// (MAC, IP address, subnet mask, gateway, five managers with their access bytes), 48 bytes.
// Access bits 3-7 are sent as 0. Every text is converted before the frame exists: throws the
// first ConversionError (an empty text, a letter in an octet, an octet above 255, a MAC text
// that is not one or two hex digits).
QByteArray IPSetFrame(const IPSetFields& fields);

} // namespace qvn
