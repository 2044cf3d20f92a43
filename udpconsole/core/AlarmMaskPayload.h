#pragma once

#include "shared/alarms/AlarmNames.h"

#include <QByteArray>

#include <array>

// The alarm-mask frame's payload: the five alarm-use masks in group order AC, DC, BATT, ENV,
// RECT, one word each, high byte first.
namespace qvn::udp {

inline constexpr int AlarmPayloadSize = 10;

using AlarmMasks = std::array<int, AlarmGroupCount>;

// Only the bits of alarms a group has are sent: bits above the group's last alarm are cleared.
QByteArray AlarmSetPayload(const AlarmMasks& masks);

// The bits a group's mask can carry: 0x07 for AC, 0x3F for DC ...
int AlarmGroupBits(AlarmGroup group);

} // namespace qvn::udp
