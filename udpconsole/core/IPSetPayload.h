#pragma once

#include "shared/text/AddressText.h"

#include <QByteArray>

// The IP settings frame's payload: the controller's IP address, subnet mask and gateway, four
// bytes each, first octet first, in that order (12 bytes).
namespace qvn::udp {

inline constexpr int IPSetPayloadSize = 12;

// The octets the IP dialog sends for a group the operator did not tick: those of the last fill
// from a status reply, kept across the dialog's openings.
struct IPSetKept {
    OctetTexts IpOctets;
    OctetTexts GatewayOctets;
    OctetTexts SubnetOctets;
};

// Throws the first ConversionError of the twelve octets (no number, or above 255) before any
// byte exists: an address the operator did not type never goes out.
QByteArray IPSetPayload(const OctetTexts& ip, const OctetTexts& subnet, const OctetTexts& gateway);

} // namespace qvn::udp
