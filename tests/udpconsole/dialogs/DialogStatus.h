#pragma once

// What a controller in service leaves in the UDP console's main window for its settings dialogs,
// as its status reply leaves it.
#include "udpconsole/forms/main/Main.h"
#include "udpconsole/forms/main/UdpStatusPage.h"

#include <QLineEdit>

#include <array>
#include <utility>

namespace qvn::udp {

// A controller in service as its status reply leaves it.
inline std::array<quint16, SettingWordCount> ServiceWords() {
    std::array<quint16, SettingWordCount> s{};
    const std::pair<int, int> values[] = {
        {0, 0x07},  {1, 0x3F},  {2, 0x0F},  {3, 0x0F},    {4, 0x03},    {5, 1},   {6, 540}, {7, 560},
        {8, 2},     {9, 10},    {15, 480},  {16, 30},     {31, 24},     {32, 1},  {33, 30}, {34, 24},
        {35, 5480}, {36, 5400}, {37, 5320}, {38, 0xFFF6}, {39, 0xFFFB}, {40, 35}, {41, 45}, {42, 1},
    };
    for (const auto& [k, value] : values)
        s[size_t(k)] = quint16(value);
    return s;
}

// What a controller's status reply leaves: IP 192.168.30.70/255.255.255.0 via 192.168.30.1, the
// access list in use, every range 0.0.0.0 and device ID 0000000001.
inline void SetStatus(TMain_Form& form) {
    StatusDialogValues& status = form.LastStatus;
    status.IpText = QStringLiteral("192.168.30.70");
    status.SubnetText = QStringLiteral("255.255.255.0");
    status.GatewayText = QStringLiteral("192.168.30.1");
    status.LastAclEnable = 1;
    status.AclRangeTexts.fill(QStringLiteral("0.0.0.0"));
    form.TabSheet1->edtDeviceID->setText(QStringLiteral("0000000001"));
}

} // namespace qvn::udp
