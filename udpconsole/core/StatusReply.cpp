#include "StatusReply.h"
#include "shared/controller/LinkTexts.h"

#include "shared/text/NumberFormat.h"

#include <QStringList>

namespace qvn::udp {

namespace {

// Word k of the fixed block sits at bytes 9 + 2k and 10 + 2k, high byte first.
namespace w {
constexpr int ClockYear = 0; // then month, day, hour, minute, second
constexpr int AcVoltage = 6;
constexpr int DcVoltage = 7;
constexpr int LoadCurrent = 8;
constexpr int BattCurrent = 9;
constexpr int BattTemp1 = 10;
constexpr int BattTemp2 = 11;
constexpr int AlarmWords = 12; // AC, DC, BATT, ENV, RECT
constexpr int AlarmMasks = 17; // same order
constexpr int LinkStatus = 24;
constexpr int TcpCounters = 25;
constexpr int DryContactAlarms = 26;
constexpr int RectPresent = 27;
constexpr int RectFaultWords = 28;   // unit 1, unit 2
constexpr int RectMeasurements = 30; // voltage and current of unit 1, then of unit 2
constexpr int ChargeMode = 34;
constexpr int SetVoltage = 35;
constexpr int FloatVoltage = 36;
constexpr int EqualizeVoltage = 37;
constexpr int ChargeLimit = 38;
constexpr int TempCompUse = 39;
constexpr int BattCapacity = 40;
constexpr int AcVoltHighLimit = 41;
constexpr int AcVoltLowLimit = 42;
constexpr int DcVoltHighLimit = 43;
constexpr int DcVoltLowLimit = 44;
constexpr int BattHighTemp1Limit = 45;
constexpr int BattHighTemp2Limit = 46;
constexpr int DcOverVoltProtectLimit = 47;
constexpr int DcOverCurrentLimit = 48;
constexpr int BqlAcRecovCount = 49;     // high part, low part
constexpr int BqlBattCurrentCount = 51; // high part, low part
constexpr int TcpConnected = 53;
constexpr int TcpResetCount = 54;
constexpr int WatchdogCount = 55;
constexpr int MacAddress = 56; // six words, one byte of the address each
} // namespace w

// Byte offsets of the fields after the fixed block.
namespace at {
constexpr int FirmwareVersion = 53; // version x 10, year of two digits, month, day
constexpr int IpAddress = 133;
constexpr int SubnetMask = 137;
constexpr int Gateway = 141;
constexpr int AclEnable = 145;
constexpr int AclRanges = 147;
constexpr int DefaultAclRanges = 187;
constexpr int DeviceId = 219;
constexpr int DeviceIdBytes = 5;
constexpr int EthernetSpeed = 224;
constexpr int SettingWords = 225;
} // namespace at

// Settings words the page shows.
namespace s {
constexpr int BattTestManual = 14;
constexpr int BattTestVoltage = 15;
constexpr int BattTestTime = 16;
constexpr int BqlCheckHour = 31;
constexpr int TempCompVolt = 33;
constexpr int TempCompCell = 34;
constexpr int BqlAction = 42;
} // namespace s

// A temperature sensor that is not connected reads as +125 or -125 degrees.
constexpr int OpenSensorMagnitude = 125;
// The controller sends the BQL counters as two words of which the low one runs to 4095.
constexpr qint64 BqlCountBase = 4096;

class Reply {
public:
    explicit Reply(const QByteArray& bytes) : bytes(bytes) {}

    int byte(int offset) const { return quint8(bytes[offset]); }
    int wordAt(int offset) const { return byte(offset) * 256 + byte(offset + 1); }
    int word(int k) const { return wordAt(9 + 2 * k); }
    int setting(int k) const { return wordAt(at::SettingWords + 2 * k); }

    // Four octets from offset, first octet first.
    QString dotted(int offset) const {
        return QStringLiteral("%1.%2.%3.%4")
            .arg(byte(offset))
            .arg(byte(offset + 1))
            .arg(byte(offset + 2))
            .arg(byte(offset + 3));
    }
    AddressRange range(int offset) const { return {dotted(offset), dotted(offset + 4)}; }

private:
    const QByteArray& bytes;
};

// Every generated text is ASCII apart from the Korean units, which are written as QStrings.
QString text(const QByteArray& ascii) {
    return QString::fromLatin1(ascii);
}

QString number(qint64 n) {
    return QString::number(n);
}

QString deciUnit(int tenths, char unit) {
    return text(FormatDeciUnit(tenths, unit));
}

QString useText(int word) {
    return word != 0 ? QStringLiteral("사용") : QStringLiteral("미사용");
}

// The controller's signed words as the operator reads them: an explicit sign, also on zero, and
// the magnitude. 0x8000 has the magnitude 32768, so the sign is kept apart from it.
struct SignedWord {
    QChar sign;
    int magnitude;
};

SignedWord splitSigned(int word) {
    if (word & 0x8000)
        return {QLatin1Char('-'), 0x10000 - word};
    return {QLatin1Char('+'), word};
}

QString signedText(int word, const QString& unit) {
    const SignedWord s = splitSigned(word);
    return s.sign + number(s.magnitude) + unit;
}

QString temperatureText(int word) {
    if (splitSigned(word).magnitude == OpenSensorMagnitude)
        return QStringLiteral("Open");
    return signedText(word, QStringLiteral(" C"));
}

void decodeClockAndVersion(const Reply& r, UdpStatusView& view) {
    view.edtDate = number(r.word(w::ClockYear)) + QLatin1Char('-') +
                   text(IntToDigits(r.word(w::ClockYear + 1), 2)) + QLatin1Char('-') +
                   text(IntToDigits(r.word(w::ClockYear + 2), 2));
    view.edtTime = text(IntToDigits(r.word(w::ClockYear + 3), 2)) + QLatin1Char(':') +
                   text(IntToDigits(r.word(w::ClockYear + 4), 2)) + QLatin1Char(':') +
                   text(IntToDigits(r.word(w::ClockYear + 5), 2));
    const int v = at::FirmwareVersion;
    view.edtVer = QLatin1Char('V') + deciUnit(r.byte(v), '(') + number(r.byte(v + 1)) + QLatin1Char('-') +
                  number(r.byte(v + 2)) + QLatin1Char('-') + number(r.byte(v + 3)) + QLatin1Char(')');
}

void decodeMeasurements(const Reply& r, UdpStatusView& view) {
    view.edtACV = number(r.word(w::AcVoltage)) + QStringLiteral(" V");
    view.edtDCV = deciUnit(r.word(w::DcVoltage), 'V');
    view.edtLCA = number(r.word(w::LoadCurrent)) + QStringLiteral(" A");
    view.edtBCA = signedText(r.word(w::BattCurrent), QStringLiteral(" A"));
    view.edtBT1 = temperatureText(r.word(w::BattTemp1));
    view.edtBT2 = temperatureText(r.word(w::BattTemp2));
}

void decodeWatchdog(const Reply& r, UdpStatusView& view) {
    view.edtTcpFlag = r.word(w::TcpConnected) != 0 ? QStringLiteral("ON") : QStringLiteral("OFF");
    view.edtTcpComFailCnt = number(r.word(w::TcpResetCount));
    view.edtWatchdogCnt = number(r.word(w::WatchdogCount));
}

void decodeAlarmLimits(const Reply& r, UdpStatusView& view) {
    view.edtACH = number(r.word(w::AcVoltHighLimit)) + QStringLiteral(" V");
    view.edtACL = number(r.word(w::AcVoltLowLimit)) + QStringLiteral(" V");
    view.edtDCH = deciUnit(r.word(w::DcVoltHighLimit), 'V');
    view.edtDCL = deciUnit(r.word(w::DcVoltLowLimit), 'V');
    view.edtBOT1 = number(r.word(w::BattHighTemp1Limit)) + QStringLiteral(" C");
    view.edtBOT2 = number(r.word(w::BattHighTemp2Limit)) + QStringLiteral(" C");
    view.edtDCOVP = deciUnit(r.word(w::DcOverVoltProtectLimit), 'V');
    view.edtDCOC = number(r.word(w::DcOverCurrentLimit)) + QStringLiteral(" A");
}

QString chargeModeText(int mode) {
    switch (mode) {
    case 1:
        return QStringLiteral("A_FL");
    case 2:
        return QStringLiteral("A_EQ");
    case 3:
        return QStringLiteral("M_FL");
    case 4:
        return QStringLiteral("M_EQ");
    case 5:
        return QStringLiteral("TEMP");
    case 6:
        return QStringLiteral("BQL");
    default:
        return {};
    }
}

struct Capacity {
    const char* text;
    int ampereHours;
};

// An unknown code shows nothing and limits the charge current to 0 A.
Capacity capacity(int code) {
    constexpr std::array<Capacity, 5> known{
        {{"40AH", 40}, {"65AH", 65}, {"100AH", 100}, {"150AH", 150}, {"200AH", 200}}};
    if (code >= 0 && code < int(known.size()))
        return known[size_t(code)];
    return {"", 0};
}

// The limit is in hundredths of C; the operator reads it in whole amperes, rounded down.
QString chargeLimitText(int limit, const Capacity& battery) {
    if (limit == 0)
        return QStringLiteral("OFF");
    return number(qint64(battery.ampereHours) * limit / 100) + QStringLiteral(" A");
}

void decodeOperation(const Reply& r, UdpStatusView& view) {
    // A running battery test outranks the charge mode.
    view.edtChMode =
        r.setting(s::BattTestManual) != 0 ? QStringLiteral("B_TEST") : chargeModeText(r.word(w::ChargeMode));
    view.edtSetV = deciUnit(r.word(w::SetVoltage), 'V');
    view.edtFLV = deciUnit(r.word(w::FloatVoltage), 'V');
    view.edtEQV = deciUnit(r.word(w::EqualizeVoltage), 'V');
    const Capacity battery = capacity(r.word(w::BattCapacity));
    view.edtB_Capa = QString::fromLatin1(battery.text);
    view.edtChLimit = chargeLimitText(r.word(w::ChargeLimit), battery);
    view.edtDisVolt = deciUnit(r.setting(s::BattTestVoltage), 'V');
    view.edtDisMin = number(r.setting(s::BattTestTime)) + QStringLiteral(" 분");
    view.edtTemp = useText(r.word(w::TempCompUse));
    view.edtCompVolt = deciUnit(r.setting(s::TempCompVolt), 'm') + QLatin1Char('V');
    view.edtCompCell = number(r.setting(s::TempCompCell)) + QStringLiteral(" Cell");
}

// A MAC word above 255 keeps all its hex digits: the operator sees that the controller sent
// something odd rather than a plausible byte.
QString macText(const Reply& r) {
    QStringList bytes;
    for (int k = 0; k < 6; ++k)
        bytes << text(IntToHexDigits(r.word(w::MacAddress + k), 2));
    return bytes.join(QLatin1Char('.'));
}

void decodeNetwork(const Reply& r, UdpStatusView& view) {
    view.edtIP = r.dotted(at::IpAddress);
    view.edtSM = r.dotted(at::SubnetMask);
    view.edtGW = r.dotted(at::Gateway);
    view.edtMAC = macText(r);
    view.edtACLEn = useText(r.wordAt(at::AclEnable));
    for (int i = 0; i < at::DeviceIdBytes; ++i)
        view.edtDeviceID += text(IntToHexDigits(r.byte(at::DeviceId + i), 2));
    view.edtEthSpeed = EthernetSpeedText(r.byte(at::EthernetSpeed));
    for (size_t n = 0; n < view.DefaultAclRanges.size(); ++n)
        view.DefaultAclRanges[n] = r.range(at::DefaultAclRanges + 8 * int(n));
    for (size_t n = 0; n < view.AclRanges.size(); ++n)
        view.AclRanges[n] = r.range(at::AclRanges + 8 * int(n));
}

// Sums and products in 64 bits: the operator must never see a negative count.
void decodeBql(const Reply& r, UdpStatusView& view) {
    view.edtBqlAction = useText(r.setting(s::BqlAction));
    const qint64 hours = r.setting(s::BqlCheckHour);
    view.edtBqlHour = number(hours) + QStringLiteral(" 시간");
    view.Lab_AcCnt = number(hours) + QStringLiteral(" 시간 (") + number(hours * 3600) + QStringLiteral(")초");
    view.edtBqlAcCnt = number(r.word(w::BqlAcRecovCount) * BqlCountBase + r.word(w::BqlAcRecovCount + 1));
    view.edtBqlBaCnt =
        number(r.word(w::BqlBattCurrentCount) * BqlCountBase + r.word(w::BqlBattCurrentCount + 1));
}

bool bitSet(int word, int bit) {
    return (word >> bit) & 1;
}

void decodeLamps(const Reply& r, UdpStatusView& view) {
    const int relays = r.word(w::DryContactAlarms);
    for (int bit = 0; bit < RelayLampCount; ++bit)
        view.RelayLamps[size_t(bit)] = bitSet(relays, bit) ? LampColor::Red : LampColor::Lime;
    for (size_t i = 0; i < AlarmLampBits.size(); ++i) {
        const AlarmLampBit& lamp = AlarmLampBits[i];
        const int group = AlarmGroupIndex(lamp.group);
        if (!bitSet(r.word(w::AlarmMasks + group), lamp.bit))
            view.AlarmLamps[i] = LampColor::Silver;
        else
            view.AlarmLamps[i] =
                bitSet(r.word(w::AlarmWords + group), lamp.bit) ? LampColor::Red : LampColor::Lime;
    }
}

// Unlike the controller console's reading of the same fault register, this reply has under
// voltage in bit 0x10 and over voltage in bit 0x80. Bit 0x02 and the high byte are not shown.
QString faultText(int faults) {
    struct Fault {
        int bit;
        const char* text;
    };
    constexpr std::array<Fault, 6> shown{
        {{0x04, "AF "}, {0x10, "UV "}, {0x20, "OT "}, {0x40, "FF "}, {0x80, "OV "}, {0x01, "Etc "}}};
    QString result;
    for (const Fault& fault : shown)
        if (faults & fault.bit)
            result += QLatin1String(fault.text);
    return result;
}

void decodeUnits(const Reply& r, UdpStatusView& view) {
    const int present = r.word(w::RectPresent);
    for (int unit = 0; unit < RectUnitCount; ++unit) {
        RectUnitView& row = view.Units[size_t(unit)];
        if (!bitSet(present, unit))
            continue; // an absent unit's edits are emptied
        row.volt = deciUnit(r.word(w::RectMeasurements + 2 * unit), 'V');
        row.amp = deciUnit(r.word(w::RectMeasurements + 2 * unit + 1), 'A');
        row.alarm = faultText(r.word(w::RectFaultWords + unit));
    }
}

StatusDialogValues dialogValues(const Reply& r, const UdpStatusView& view) {
    StatusDialogValues values;
    for (int k = 0; k < SettingWordCount; ++k)
        values.SettingWords[size_t(k)] = quint16(r.setting(k));
    values.IpText = view.edtIP;
    values.SubnetText = view.edtSM;
    values.GatewayText = view.edtGW;
    values.LastAclEnable = quint16(r.wordAt(at::AclEnable));
    for (size_t n = 0; n < view.AclRanges.size(); ++n) {
        values.AclRangeTexts[2 * n] = view.AclRanges[n].start;
        values.AclRangeTexts[2 * n + 1] = view.AclRanges[n].end;
    }
    return values;
}

} // namespace

std::optional<UdpStatusView> DecodeStatusReply(const QByteArray& reply) {
    if (reply.size() < StatusReplySize)
        return std::nullopt;
    const Reply r(reply);
    UdpStatusView view;
    decodeClockAndVersion(r, view);
    decodeMeasurements(r, view);
    decodeWatchdog(r, view);
    decodeAlarmLimits(r, view);
    decodeOperation(r, view);
    decodeNetwork(r, view);
    decodeBql(r, view);
    decodeLamps(r, view);
    decodeUnits(r, view);
    view.LinkPanelText = LinkStatusText(r.word(w::LinkStatus), r.word(w::TcpCounters));
    view.ForDialogs = dialogValues(r, view);
    return view;
}

} // namespace qvn::udp
