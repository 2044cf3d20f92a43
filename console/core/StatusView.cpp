/*
 * Turns one block-0 input-register image, the dry-contact records and the operator's level into
 * the plain texts and visibility flags of a StatusView. DecodeStatus runs one helper per part of
 * the page in a fixed order, and decodeMeasurements reads the texts that decodeLogValues left in
 * LogValues, so that order matters. Signed words get an explicit sign through splitSigned, and a
 * battery temperature of magnitude 125 reads as an open sensor. Every helper only reads the
 * registers and writes into the view; none keeps state between calls.
 */
#include "StatusView.h"
#include "shared/controller/LinkTexts.h"

#include "ConsoleText.h"
#include "RegisterMap.h"
#include "shared/text/NumberFormat.h"

namespace qvn {

namespace {

// The operatorLevel of the super operator. It is the only level that can bring up the DA label
// while that label is hidden.
constexpr int SuperLevel = 2;
// A temperature sensor that is not connected reads as +125 or -125 degrees.
constexpr int OpenSensorMagnitude = 125;

// Reads a register by using its number as an index into the image, so the number must lie within
// the image.
int value(const InputRegisterImage& regs, const Register& r) {
    return regs[size_t(r.number)];
}

QByteArray number(qint64 n) {
    return QByteArray::number(n);
}

// Every generated text is ASCII; only the captions around it are Korean.
QString text(const QByteArray& ascii) {
    return QString::fromLatin1(ascii);
}

// The controller's signed words as the operator reads them: an explicit sign, also on zero,
// and the magnitude. The magnitude of 0x8000 is 32768, so it is kept apart from the sign.
struct SignedWord {
    char sign;
    int magnitude;
};

// Two's complement of a 16-bit word: 0xFFFE gives '-' and (0x0001)+1 = 2, 0x0005 gives '+' and 5,
// and 0 gives '+' and 0.
SignedWord splitSigned(int word) {
    if (word & 0x8000)
        return {'-', (word ^ 0xFFFF) + 1};
    return {'+', word};
}

// The sign, then the magnitude, then the unit, with no space between sign and number: 0xFFF6 with
// " C" gives "-10 C".
QByteArray signedText(int word, const char* unit) {
    const SignedWord s = splitSigned(word);
    return s.sign + number(s.magnitude) + unit;
}

// The year is written unpadded and month to second are padded to two digits; the clock panel text
// is built from the two byte texts just stored.
void decodeClock(const InputRegisterImage& regs, StatusView& view) {
    view.DateText = number(value(regs, reg::ClockYear)) + '-' + IntToDigits(value(regs, reg::ClockMonth), 2) +
                    '-' + IntToDigits(value(regs, reg::ClockDay), 2);
    view.TimeText = IntToDigits(value(regs, reg::ClockHour), 2) + ':' +
                    IntToDigits(value(regs, reg::ClockMinute), 2) + ':' +
                    IntToDigits(value(regs, reg::ClockSecond), 2);
    view.ClockPanelText =
        QStringLiteral(" Date ") + text(view.DateText) + QStringLiteral(" Time ") + text(view.TimeText);
}

// Fills all 13 log texts in a fixed order: indices 0 to 7 are the measurements, and 8 to 12 are
// the five alarm words as 0x and four hex digits. decodeMeasurements picks its entries by these
// indices, so moving one changes the page too. DC and battery voltages go through FormatDeciUnit;
// the signed readings go through signedText.
void decodeLogValues(const InputRegisterImage& regs, StatusView& view) {
    auto& log = view.LogValues;
    log[0] = number(value(regs, reg::AcVoltage)) + " V";
    log[1] = FormatDeciUnit(value(regs, reg::DcVoltage), 'V');
    log[2] = FormatDeciUnit(value(regs, reg::BattVoltage), 'V');
    log[3] = number(value(regs, reg::LoadCurrent)) + " A";
    log[4] = signedText(value(regs, reg::BattCurrent), " A");
    log[5] = signedText(value(regs, reg::BattTemp1), " C");
    log[6] = signedText(value(regs, reg::BattTemp2), " C");
    log[7] = signedText(value(regs, reg::RackTemp), " C");
    const Register alarmWords[] = {reg::AcAlarmWord, reg::DcAlarmWord, reg::BattAlarmWord, reg::EnvAlarmWord,
                                   reg::RectAlarmWord};
    // The alarm words follow the eight measurement texts directly.
    size_t index = 8;
    for (const Register& word : alarmWords)
        log[index++] = "0x" + IntToHexDigits(value(regs, word), 4);
}

// A magnitude of 125 with either sign means no sensor. 0xFF83 gives 0x007C+1 = 125 and the text
// Open; 0x0019 gives the log text "+25 C".
QString batteryTemperature(const QString& caption, int word, const QByteArray& logText) {
    if (splitSigned(word).magnitude == OpenSensorMagnitude)
        return caption + QStringLiteral("Open");
    return caption + text(logText);
}

void decodeMeasurements(const InputRegisterImage& regs, StatusView& view) {
    const auto& log = view.LogValues;
    // These labels reuse the log texts, so decodeLogValues must run first. The battery current
    // keeps its sign; the load current has none.
    view.Label_AC3R = QStringLiteral("AC전압 : ") + text(log[0]);
    view.Lable_DCV = QStringLiteral("DC전압 : ") + text(log[1]);
    view.Lable_DCA = QStringLiteral("DC전류 : ") + text(log[3]);
    view.Lable_Batt = QStringLiteral("전류 : ") + text(log[4]);
    view.Label_BT.text = batteryTemperature(QStringLiteral("온도1 : "), value(regs, reg::BattTemp1), log[5]);
    view.Label_BT2.text = batteryTemperature(QStringLiteral("온도2 : "), value(regs, reg::BattTemp2), log[6]);
    view.Label_RT = QStringLiteral("제어내부 온도: ") + text(log[7]);

    // The temperature labels show only while the sensor's alarm is in use.
    const int envMask = value(regs, reg::EnvAlarmMask);
    // Bit 0x04 of the environment alarm mask governs temperature 1 and bit 0x08 governs
    // temperature 2. The text is set even while the label is hidden.
    view.Label_BT.visible = (envMask & 0x04) != 0;
    view.Label_BT2.visible = (envMask & 0x08) != 0;

    // SetVoltageScale, applied to the value itself, chooses between FormatCentiUnit and
    // FormatDeciUnit.
    const int setVoltage = value(regs, reg::SetVoltage);
    view.Label_SetV = QStringLiteral("Output Ref. : ") + text(SetVoltageScale(setVoltage) == Scale::Hundredths
                                                                  ? FormatCentiUnit(setVoltage, 'V')
                                                                  : FormatDeciUnit(setVoltage, 'V'));
}

// Mode numbers 1 to 4 and 6 have names. 0, 5 and any other value give an empty text, so the label
// then shows only its caption.
QString chargeModeName(int mode) {
    switch (mode) {
    case 1:
        return QStringLiteral("자동/FL모드");
    case 2:
        return QStringLiteral("자동/EQ모드");
    case 3:
        return QStringLiteral("수동/FL모드");
    case 4:
        return QStringLiteral("수동/EQ모드");
    case 6:
        return QStringLiteral("BQL 모드");
    default:
        return {};
    }
}

// A charge-current limit outranks a running battery test, which outranks the mode register.
// The DA value only means something while the limit acts, so the label goes with it.
void decodeChargeMode(const InputRegisterImage& regs, int operatorLevel, bool labelDaWasVisible,
                      StatusView& view) {
    // The DA text is always written; only its visibility depends on the limit.
    view.Label_DA.text = QStringLiteral("DA : ") + text(number(value(regs, reg::DaValue)));
    QString mode;
    if (value(regs, reg::ChargeLimitActive) != 0) {
        mode = QStringLiteral("충전전류제한");
        // At the super level the label always shows while the limit acts. Below it the label keeps
        // its current state: shown stays shown, hidden stays hidden.
        view.Label_DA.visible = operatorLevel == SuperLevel || labelDaWasVisible;
    } else {
        // With no limit active, a nonzero manual battery test flag wins over the mode register.
        mode = value(regs, reg::BattTestManual) != 0 ? QStringLiteral("축전지 방전시험")
                                                     : chargeModeName(value(regs, reg::ChargeMode));
        view.Label_DA.visible = false;
    }
    view.Label_ChMode = QStringLiteral("충전모드 : ") + mode;
}

// The high byte of the contact state marks which contacts are used and the low byte which are in
// alarm, bit b for contact b. For example, 0x0301 makes contacts 0 and 1 used, gives 0 the red
// lamp and 1 the green one, and hides the other three.
void decodeContacts(const InputRegisterImage& regs, const DryContactTable& contacts, StatusView& view) {
    constexpr int NameLengthField = 2; // use, contact type, then the length-prefixed name
    const int state = value(regs, reg::DryContactState);
    for (int b = 0; b < StatusContactCount; ++b) {
        ContactView& contact = view.Contacts[size_t(b)];
        const bool used = (state & (1 << (8 + b))) != 0;
        const bool alarm = (state & (1 << b)) != 0;
        contact.labelVisible = used;
        // An unused contact shows neither lamp, whatever its alarm bit says.
        contact.alarmVisible = used && alarm;
        contact.normalVisible = used && !alarm;
        contact.name = RecordTextWithHangul(contacts[size_t(b)], NameLengthField);
    }
}

// The counters run to 32 bits and the check time to 65535 hours: the sums and products are
// kept in 64 bits so that a high word of 0x8000 or more does not come out negative.
void decodeCounts(const InputRegisterImage& regs, StatusView& view) {
    // A test time of 30 minutes shows 30 and 30*60 = 1800 seconds, then the elapsed count; a check
    // time of 2 hours shows 2 and 7200.
    const qint64 testMinutes = value(regs, reg::BattTestTime);
    const qint64 checkHours = value(regs, reg::BqlCheckHour);
    const QString checkTime = text(number(checkHours)) + QStringLiteral("시간 (") +
                              text(number(checkHours * 3600)) + QStringLiteral(") : ");

    view.Label_DchCnt.text = QStringLiteral("방전시험 ") + text(number(testMinutes)) +
                             QStringLiteral("분 (") + text(number(testMinutes * 60)) +
                             QStringLiteral("초) : ") + text(number(value(regs, reg::BattTestElapsed)));
    view.Label_AcCnt.text = QStringLiteral("AC 복전 후 ") + checkTime +
                            text(number(CombineWords(value(regs, reg::BqlAcRecovCountHigh),
                                                     value(regs, reg::BqlAcRecovCountLow))));
    view.Label_OpCnt.text = QStringLiteral("평상시 운용 ") + checkTime +
                            text(number(CombineWords(value(regs, reg::BqlBattCurrentCountHigh),
                                                     value(regs, reg::BqlBattCurrentCountLow))));

    // Each count label shows only while its own flag register is nonzero; its text is built either
    // way.
    view.Label_DchCnt.visible = value(regs, reg::DischargeCountFlag) != 0;
    view.Label_AcCnt.visible = value(regs, reg::AcRecovCountFlag) != 0;
    view.Label_OpCnt.visible = value(regs, reg::NormalOpCountFlag) != 0;
}

} // namespace

// Only the order of decodeLogValues before decodeMeasurements matters; the other helpers do not
// depend on one another. A fresh view is built on each call, and only labelDaWasVisible carries
// anything over from the page's last state.
StatusView DecodeStatus(const InputRegisterImage& regs, const DryContactTable& contacts, int operatorLevel,
                        bool labelDaWasVisible) {
    StatusView view;
    decodeClock(regs, view);
    decodeLogValues(regs, view);
    decodeMeasurements(regs, view);
    decodeChargeMode(regs, operatorLevel, labelDaWasVisible, view);
    decodeContacts(regs, contacts, view);
    view.LinkPanelText = LinkStatusText(value(regs, reg::LinkStatus), value(regs, reg::TcpCounters));
    decodeCounts(regs, view);
    view.Lab_Alarm_TestVisible = value(regs, reg::AlarmTestEnable) != 0;
    return view;
}

} // namespace qvn
