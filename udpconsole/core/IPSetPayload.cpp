/*
 * Concatenates the three four-byte groups in the order address, mask, gateway.
 */
#include "IPSetPayload.h"

namespace qvn::udp {

QByteArray IPSetPayload(const OctetTexts& ip, const OctetTexts& subnet, const OctetTexts& gateway) {
    return OctetBytes(ip) + OctetBytes(subnet) + OctetBytes(gateway);
}

} // namespace qvn::udp
