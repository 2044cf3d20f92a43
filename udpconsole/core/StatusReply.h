#pragma once

#include "shared/alarms/AlarmNames.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The controller's answer to the status request, worked out into what the status page, the
// status bar and the settings dialogs show, without touching a widget. The main window decodes
// every status reply into this, binds the page, writes the link text into its status bar and
// keeps ForDialogs for the dialogs it opens later.
namespace qvn::udp {

inline constexpr int StatusReplySize = 311;
inline constexpr int SettingWordCount = 43;
inline constexpr int AclRangeCount = 5;
inline constexpr int DefaultAclRangeCount = 4;
inline constexpr int RelayLampCount = 5;
inline constexpr int RectUnitCount = 2;

// What a lamp shows: lime when all is well, red in alarm, silver for an alarm not in use.
enum class LampColor { Lime, Red, Silver };

// One lamp of the alarm group box: the bit it shows in its group's alarm and mask words.
struct AlarmLampBit {
    const char* name;
    AlarmGroup group;
    int bit;
};

// Every group's bits in order; the captions are the names AlarmNameTable gives the same bits.
inline constexpr std::array<AlarmLampBit, 19> AlarmLampBits{{
    {"spACH", AlarmGroup::AC, 0},   {"spACL", AlarmGroup::AC, 1},    {"spAC_NFB", AlarmGroup::AC, 2},
    {"spDCH", AlarmGroup::DC, 0},   {"spDCL", AlarmGroup::DC, 1},    {"spOC", AlarmGroup::DC, 2},
    {"spOVP", AlarmGroup::DC, 3},   {"spNFB1", AlarmGroup::DC, 4},   {"spNFB2", AlarmGroup::DC, 5},
    {"spBVL", AlarmGroup::BATT, 0}, {"spBLVD", AlarmGroup::BATT, 1}, {"spBNFB", AlarmGroup::BATT, 2},
    {"spBQL", AlarmGroup::BATT, 3}, {"spBOT1", AlarmGroup::ENV, 0},  {"spBOT2", AlarmGroup::ENV, 1},
    {"spBPB1", AlarmGroup::ENV, 2}, {"spBPB2", AlarmGroup::ENV, 3},  {"spRF1", AlarmGroup::RECT, 0},
    {"spRF2", AlarmGroup::RECT, 1},
}};
inline constexpr int AlarmLampCount = int(AlarmLampBits.size());

// A start and an end address, each four decimal octets without leading zeros.
struct AddressRange {
    QString start;
    QString end;
};

// One row of the rectifier-unit block; all three empty while the unit is absent.
struct RectUnitView {
    QString volt;
    QString amp;
    QString alarm;
};

// What the settings dialogs start from. The main window keeps one of these, all zero and empty
// until the first reply, and replaces it with every reply's.
struct StatusDialogValues {
    std::array<quint16, SettingWordCount> SettingWords{};
    QString IpText;
    QString SubnetText;
    QString GatewayText;
    quint16 LastAclEnable = 0;
    // Range 1 start, range 1 end, range 2 start, ... range 5 end: the order of the edits
    // edtACL_IP11, edtACL_IP12, edtACL_IP21, ... edtACL_IP52.
    std::array<QString, 2 * AclRangeCount> AclRangeTexts;
};

// Each text is named after the edit that shows it.
struct UdpStatusView {
    QString edtDate; // "2025-05-22"
    QString edtTime; // "09:05:07"
    QString edtVer;  // "V1.2 (25-6-16)"

    QString edtACV;
    QString edtDCV;
    QString edtLCA;
    QString edtBCA;
    QString edtBT1;
    QString edtBT2;

    QString edtTcpFlag;
    QString edtTcpComFailCnt;
    QString edtWatchdogCnt;

    QString edtACH;
    QString edtACL;
    QString edtDCH;
    QString edtDCL;
    QString edtBOT1;
    QString edtBOT2;
    QString edtDCOVP;
    QString edtDCOC;

    QString edtChMode;
    QString edtSetV;
    QString edtFLV;
    QString edtEQV;
    QString edtB_Capa;
    QString edtChLimit;
    QString edtDisVolt;
    QString edtDisMin;
    QString edtTemp;
    QString edtCompVolt;
    QString edtCompCell;

    QString edtIP;
    QString edtGW;
    QString edtSM;
    QString edtMAC;

    QString edtACLEn;
    QString edtDeviceID;
    QString edtEthSpeed;
    std::array<AddressRange, DefaultAclRangeCount> DefaultAclRanges; // edtACL_DIP<n>1 / <n>2
    std::array<AddressRange, AclRangeCount> AclRanges;               // edtACL_IP<n>1 / <n>2

    QString edtBqlAction;
    QString edtBqlHour;
    QString Lab_AcCnt;
    QString edtBqlAcCnt;
    QString edtBqlBaCnt;

    // Relays 1-5: spACF_RY, spDCF_RY, spBF_RY, spMF_RY, spMA_RY.
    std::array<LampColor, RelayLampCount> RelayLamps{};
    // In the order of AlarmLampBits.
    std::array<LampColor, AlarmLampCount> AlarmLamps{};
    // Units 1 and 2: edtUV1, edtUC1, edtUA1 and edtUV2, edtUC2, edtUA2.
    std::array<RectUnitView, RectUnitCount> Units;

    QString LinkPanelText; // panel 0 of the status bar ComSetting

    StatusDialogValues ForDialogs;
};

// Nothing for a datagram shorter than StatusReplySize; bytes after it are ignored, and so are
// the magic and the reply code, which the receive dispatch has already matched.
std::optional<UdpStatusView> DecodeStatusReply(const QByteArray& reply);

} // namespace qvn::udp
