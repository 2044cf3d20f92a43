#pragma once

#include "StatusReply.h"
#include "shared/text/AddressText.h"

#include <QByteArray>
#include <QString>

#include <array>

// The ACL settings frame's payload, 53 bytes:
//   0      change mask 1, one upper-case hexadecimal digit: 1 ACL use, 2 range 1, 4 range 2,
//          8 range 3
//   1      change mask 2, one hexadecimal digit: 1 range 4, 2 range 5, 4 device ID
//   2      the ACL use as one decimal digit, "0" or "1"
//   3-42   ranges 1 to 5, each its start then its end address, four raw octets each
//   43-52  the device ID as its ten characters
// Every part is filled, ticked or not; only the masks tell the controller which to apply.
namespace qvn::udp {

inline constexpr int AclSetPayloadSize = 53;

// What the ACL dialog sends for a part the operator did not tick: what it showed at its last
// fill from a status reply, kept across the dialog's openings.
struct ACLSetKept {
    std::array<OctetTexts, AclRangeCount> AclStartOctets;
    std::array<OctetTexts, AclRangeCount> AclEndOctets;
    QString DeviceIdText; // as the status page shows it: ten hexadecimal digits
};

// One OK's parts: each part's value, as typed where ticked and as kept where not.
struct AclSetParts {
    bool aclEnableTicked = false;
    int AclEnable = 0; // a list's entry index or the status word; -1: nothing chosen
    std::array<bool, AclRangeCount> rangeTicked{};
    std::array<OctetTexts, AclRangeCount> starts;
    std::array<OctetTexts, AclRangeCount> ends;
    bool deviceIdTicked = false;
    QString DeviceId;
};

bool AnyTicked(const AclSetParts& parts);

// The payload of parts. Any ACL use other than 0 goes out as "1", so the part keeps its one
// byte. Throws ConversionError, before any byte exists, for an ACL use left unchosen (below 0),
// an octet that is no number from 0 to 255, a ticked device ID that is not ten decimal digits
// and a kept one that is not ten characters: each would move or garble the bytes after it.
QByteArray ACLSetPayload(const AclSetParts& parts);

} // namespace qvn::udp
