/*
 * Builds the alarm-mask payload by clearing each group's unused bits and appending its word as two
 * bytes, in AlarmGroups order.
 */
#include "AlarmMaskPayload.h"

#include "UdpFrames.h"

namespace qvn::udp {

int AlarmGroupBits(AlarmGroup group) {
    // One bit per alarm from bit 0: a last alarm index of 2 gives (1 << 3) - 1 = 0x07.
    return (1 << (AlarmLastIndex(group) + 1)) - 1;
}

QByteArray AlarmSetPayload(const AlarmMasks& masks) {
    QByteArray payload;
    for (AlarmGroup group : AlarmGroups)
        payload += IntToBytes(masks[size_t(AlarmGroupIndex(group))] & AlarmGroupBits(group), 2);
    return payload;
}

} // namespace qvn::udp
