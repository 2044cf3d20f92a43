#pragma once

#include "PlantImage.h"

#include <QByteArray>

namespace sim {

// The four setting frames of the UDP console, applied to the controller's image. Each takes the
// payload (the bytes after the code) and returns false, applying nothing, when the payload does
// not have its layout; the controller then does not acknowledge it.

// 12 bytes: IP address, subnet mask, gateway, into the IP settings record.
bool ApplyIpSettings(const QByteArray& payload, PlantImage& plant);

// 53 bytes: two change masks as hexadecimal digits, the ACL enable as a decimal digit, the five
// ranges, the ten-digit device ID as text. Only the parts the masks name are applied.
bool ApplyAclSettings(const QByteArray& payload, PlantImage& plant);

// 10 bytes: the five alarm use masks, all of them applied.
bool ApplyAlarmMasks(const QByteArray& payload, PlantImage& plant);

// 34 bytes: a change mask, then sixteen words; bit n of the mask applies word n to its register.
bool ApplyOperatingSettings(const QByteArray& payload, PlantImage& plant);

} // namespace sim
