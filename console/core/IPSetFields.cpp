/*
 * Converts between the IPSetTexts read from the controller and the fields the dialog keeps, and
 * builds the write frame from those fields. The frame carries MAC texts converted by HexToChr and
 * octet texts converted by OctetBytes, and each manager's address is followed by its masked access
 * byte.
 */
#include "IPSetFields.h"

#include "ModbusFrame.h"
#include "shared/text/AddressText.h"

namespace qvn {

namespace {

// Leads the payload: 1 + 43 record bytes = 44, which the length field sends as 00 2C.
constexpr int WriteSubOperation = 0x02;
constexpr int AccessBits = SnmpGet | SnmpSet | SnmpTrap;

template <size_t N> void KeepParts(const QByteArray& text, std::array<QString, N>& kept) {
    KeepDottedParts(QString::fromLatin1(text), kept);
}

} // namespace

int SnmpAccessByte(const QByteArray& accessText) {
    // Matches substrings in any order: "Get Set " gives 3, and text with none of the words gives
    // 0.
    int access = 0;
    if (accessText.contains("Get"))
        access |= SnmpGet;
    if (accessText.contains("Set"))
        access |= SnmpSet;
    if (accessText.contains("Trap"))
        access |= SnmpTrap;
    return access;
}

void KeepIPSetTexts(const IPSetTexts& texts, IPSetFields& kept) {
    KeepParts(texts.IpText, kept.IpOctets);
    KeepParts(texts.GatewayText, kept.GatewayOctets);
    KeepParts(texts.SubnetText, kept.SubnetOctets);
    KeepParts(texts.MacText, kept.MacBytes);
    for (size_t n = 0; n < SnmpManagerCount; ++n) {
        KeepParts(texts.ManagerIpText[n], kept.ManagerOctets[n]);
        // Rebuilt on every fill, so an empty access text sets the byte to 0.
        kept.ManagerAccess[n] = SnmpAccessByte(texts.ManagerAccessText[n]);
    }
}

QByteArray IPSetFrame(const IPSetFields& fields) {
    QByteArray payload(1, char(WriteSubOperation));
    for (const QString& text : fields.MacBytes)
        payload += HexToChr(text);
    payload += OctetBytes(fields.IpOctets);
    payload += OctetBytes(fields.SubnetOctets);
    payload += OctetBytes(fields.GatewayOctets);
    for (size_t n = 0; n < SnmpManagerCount; ++n) {
        payload += OctetBytes(fields.ManagerOctets[n]);
        // Masked with 0x07, so only the Get, Set and Trap bits go out.
        payload += char(fields.ManagerAccess[n] & AccessBits);
    }
    QByteArray frame;
    frame.append(char(UnitAddress)).append(char(FC_NETWORK));
    return frame + IntToBytes(int(payload.size())) + payload;
}

} // namespace qvn
