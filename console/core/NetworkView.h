#pragma once

#include "RegisterImages.h"

#include <QString>

#include <array>

// What block 1 shows on the Ethernet and ACL page, derived from the register image alone.
namespace qvn {

struct NetworkView {
    QString EthSpeed;  // "Auto", "10M", "100M", "1G", or empty for an unknown code
    QString DeviceId;  // ten hexadecimal digits from five BCD bytes
    QString AclEnable; // "사용" / "미사용"
    // Starts of ACL ranges 1-5, then their ends: four decimal octets without leading zeros.
    std::array<QString, 10> AclRangeTexts;
    // [n][0] start, [n][1] end of default range n + 1.
    std::array<std::array<QString, 2>, 4> DefaultRanges;
    QString TcpFlag; // "ON" / "OFF"
    QString TcpResetCount;
    QString WatchdogCount;
};

NetworkView DecodeNetBlock(const NetRegisterImage& netRegs);

} // namespace qvn
