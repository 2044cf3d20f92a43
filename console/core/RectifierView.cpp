/*
 * Decodes the two 12-byte unit records of a rectifier table reply into integers. It also turns one
 * unit's record into its grid row texts and into the look of its alarm cell. Words are read high
 * byte first, and the status bits decide whether values, flags or placeholders show.
 */
#include "RectifierView.h"

#include "shared/text/NumberFormat.h"

namespace qvn {

namespace {

// RectUnitStatus bits.
constexpr int CommFailBit = 0x0100;
constexpr int NoValuesBits = 0x0300; // bit 8 (no communication) or 9: the unit's values mean nothing

struct Flag {
    int bit;
    const char* text;
};
// Shown in the alarm column, in this order.
constexpr Flag StatusFlags[] = {{0x02, "SB "}, {0x04, "AF "}, {0x10, "OV "},
                                {0x20, "OT "}, {0x40, "FF "}, {0x80, "UV "}};
// The faults of a unit in use; standby (SB) is none.
constexpr int FaultBits = 0x04 | 0x10 | 0x20 | 0x40 | 0x80;

const QByteArray NoValue = "---";

// Only flags set in both status and bits show, in table order: status 0x84 with FaultBits gives
// "AF UV ".
QByteArray FlagTexts(int status, int bits) {
    QByteArray text;
    for (const Flag& flag : StatusFlags)
        if (status & bits & flag.bit)
            text += flag.text;
    return text;
}

QByteArray TemperatureText(int raw) {
    const int word = raw & 0xFFFF;
    // A set sign bit means a negative two's complement value: 0xFFF6 gives "-10 C", 25 gives "+25
    // C", and 0 gives "+0 C".
    if (word & 0x8000)
        return "-" + QByteArray::number(0x10000 - word) + " C";
    return "+" + QByteArray::number(word) + " C";
}

// The quint8 cast keeps bytes at 0 to 255 instead of sign-extending them; callers keep at inside
// data.
int ByteAt(const QByteArray& data, int at) {
    return quint8(data.at(at));
}

int WordAt(const QByteArray& data, int at) {
    return ByteAt(data, at) * 256 + ByteAt(data, at + 1);
}

} // namespace

bool DecodeRectTable(const QByteArray& data, RectUnitTable& table) {
    // Both records need 24 bytes.
    if (data.size() < RectUnitCount * RectUnitRecordSize)
        return false;
    for (int u = 0; u < RectUnitCount; ++u) {
        // Record layout: id at 0, voltage 1-2, current 3-4, temperature 5-6, status 7-8, firmware
        // 9-11.
        const int at = u * RectUnitRecordSize;
        RectUnitRecord& unit = table[size_t(u)];
        unit.RectUnitId = ByteAt(data, at);
        unit.RectVoltage = WordAt(data, at + 1);
        unit.RectCurrent = WordAt(data, at + 3);
        unit.RectTemperature = WordAt(data, at + 5);
        unit.RectUnitStatus = WordAt(data, at + 7);
        for (int i = 0; i < 3; ++i)
            unit.RectFirmware[size_t(i)] = ByteAt(data, at + 9 + i);
    }
    return true;
}

RectRowTexts RectRowTextsOf(int row, const RectUnitRecord& unit, bool inUse) {
    RectRowTexts texts;
    texts[0] = IntToDigits(row, 2);
    texts[1] = IntToDigits(unit.RectUnitId, 2);
    // The row number and unit id columns are filled in every case.
    if (!inUse || (unit.RectUnitStatus & NoValuesBits)) {
        for (int column = 2; column < RectColumns; ++column)
            texts[size_t(column)] = NoValue;
        if (!inUse)
            texts[RectAlarmColumn] = "Unused ";
        return texts;
    }
    texts[2] = FormatDeciPadded(unit.RectVoltage) + "V";
    texts[3] = FormatDeciPadded(unit.RectCurrent) + "A";
    texts[4] = TemperatureText(unit.RectTemperature);
    // The full mask lets standby (SB) show here, while the alarm look leaves it out.
    texts[5] = FlagTexts(unit.RectUnitStatus, 0xFFFF);
    texts[6] = IntToDigits(unit.RectFirmware[0], 2) + "/" + IntToDigits(unit.RectFirmware[1], 2) + "/" +
               IntToDigits(unit.RectFirmware[2], 2);
    return texts;
}

RectAlarmLook RectAlarmLookOf(const RectUnitRecord& unit, bool inUse) {
    const int status = unit.RectUnitStatus;
    if (!inUse)
        return status != 0 ? RectAlarmLook{RectAlarmLook::Fill::Yellow, "Unused"} : RectAlarmLook{};
    // A communication failure is checked first, so it hides any fault flags the unit also reports.
    if (status & CommFailBit)
        return {RectAlarmLook::Fill::Red, "Comm. Fail"};
    if (status & FaultBits)
        return {RectAlarmLook::Fill::Red, FlagTexts(status, FaultBits)};
    return {};
}

// With mask 2, unit 0 is not in use and unit 1 is.
bool RectUnitInUse(int rectAlarmMask, int unit) {
    return (rectAlarmMask >> unit) & 1;
}

} // namespace qvn
