/*
 * Turns the controller identity record into the texts the information dialog shows, and turns the
 * operator's entries back into the identity write frame. SiteInfoTexts reads the record at the
 * fixed positions of Entry, and falls back to today's date when the manufacture date is all zero.
 * ControllerInfoFrame checks every field before building any byte, and throws ConversionError
 * through Refuse at the first bad one.
 */
#include "ControllerInfoView.h"

#include "ModbusFrame.h"
#include "shared/text/NumberFormat.h"
#include "shared/text/ValueConversion.h"

namespace qvn {

namespace {

// Entries of ControllerInfoRecord.
enum Entry {
    FirmwareVersion = 0,
    FirmwareYear = 1,
    FirmwareMonth = 2,
    FirmwareDay = 3,
    HardwareVersion = 4,
    ManufactureYear = 8,
    ManufactureMonth = 9,
    ManufactureDay = 10,
    SerialFirstPart = 11,
    SerialSecondPart = 12, // three bytes, high byte first
};

constexpr int SerialDigits = 8;
constexpr int SecondPartPlaces = 6;
// The largest second part whose hundred-thousands place still has a digit character (F = 15).
constexpr int LargestSixCharacterPart = 1599999;

constexpr int FirstYear = 2001; // the year field's range
constexpr int LastYear = 2999;

const QByteArray WriteSelector = QByteArray::fromHex("0102"); // group 1, sub-operation 2: write

[[noreturn]] void Refuse(const QString& why) {
    throw ConversionError(why.toStdString());
}

int WholeInRange(const QString& text, int low, int high) {
    const int value = IntegerFromText(text);
    if (value < low || value > high)
        Refuse(QStringLiteral("'%1' is out of the range %2 to %3").arg(text).arg(low).arg(high));
    return value;
}

QChar PlaceCharacter(int value) {
    // Takes a place value of 0 to 15, which SerialNumberText keeps within range through its
    // 1599999 bound.
    return QLatin1Char("0123456789ABCDEF"[value]);
}

} // namespace

QString SerialNumberText(int firstPart, int secondPart) {
    // firstPart / 10 and firstPart % 10 turn 7 into "07".
    QString text = QString::number(firstPart / 10) + QString::number(firstPart % 10);
    if (secondPart > LargestSixCharacterPart)
        return text + QString::number(secondPart);
    int place = 100000;
    text += PlaceCharacter(secondPart / place);
    // Each later place takes its own decimal digit: 42 gives 0, then 0, 0, 0, 4, 2, so (7, 42)
    // reads "07000042". 1234567 gives C (12) first, then "34567".
    for (int i = 1; i < SecondPartPlaces; ++i) {
        place /= 10;
        text += PlaceCharacter(secondPart / place % 10);
    }
    return text;
}

ControllerInfoTexts SiteInfoTexts(const ControllerInfoRecord& b, const QDate& today) {
    ControllerInfoTexts texts;
    texts.MVersion =
        QLatin1Char('V') + QString::fromLatin1(FormatDeciUnit(b[FirmwareVersion], '(')) +
        QStringLiteral("%1-%2-%3)").arg(b[FirmwareYear]).arg(b[FirmwareMonth]).arg(b[FirmwareDay]);
    texts.HVersion = QString::number(b[HardwareVersion]);
    if (b[ManufactureYear] == 0 && b[ManufactureMonth] == 0 && b[ManufactureDay] == 0) {
        texts.YearText = QString::number(today.year());
        texts.month = today.month();
        texts.day = today.day();
    } else {
        const int year = b[ManufactureYear];
        // A year entry below 10 gets "200", so 5 reads 2005, while 24 reads 2024.
        texts.YearText = (year >= 10 ? QStringLiteral("20") : QStringLiteral("200")) + QString::number(year);
        texts.month = b[ManufactureMonth];
        texts.day = b[ManufactureDay];
    }
    // Entries 12-14 hold the second part high byte first: 0, 0, 42 make 42.
    const int secondPart =
        b[SerialSecondPart] * 65536 + b[SerialSecondPart + 1] * 256 + b[SerialSecondPart + 2];
    texts.SN = SerialNumberText(b[SerialFirstPart], secondPart);
    return texts;
}

QByteArray ControllerInfoFrame(const ControllerInfoEntry& entry) {
    const int hardware = WholeInRange(entry.HVersion, 0, 255);
    if (entry.YearText.trimmed().isEmpty())
        Refuse(QStringLiteral("Please, enter the year of manufacture"));
    const int year = WholeInRange(entry.YearText, FirstYear, LastYear);
    if (entry.MonthText.trimmed().isEmpty())
        Refuse(QStringLiteral("Please, choose the month of manufacture"));
    const int month = WholeInRange(entry.MonthText, 1, 12);
    if (entry.day < 1 || entry.day > 31)
        Refuse(QStringLiteral("Please, choose the day of manufacture"));

    const QString& sn = entry.SN;
    bool digitsOnly = sn.size() == SerialDigits;
    for (const QChar c : sn)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digitsOnly)
        Refuse(QStringLiteral("'%1' is not a serial number of eight digits").arg(sn));
    // The eight digits split into two and six: "07000042" gives 7 and 42, and the six-digit part,
    // at most 999999, fits the three bytes written below.
    const int firstPart = sn.left(2).toInt();
    const int secondPart = sn.mid(2).toInt();

    QByteArray body = WriteSelector;
    body.append(char(hardware)).append(3, '\0');
    // Only the year within the century goes out: 2024 is sent as 24.
    body.append(char(year % 100)).append(char(month)).append(char(entry.day));
    body.append(char(firstPart));
    body.append(char(secondPart / 65536))
        .append(char(secondPart % 65536 / 256))
        .append(char(secondPart % 256));
    QByteArray frame;
    frame.append(char(UnitAddress)).append(char(FC_CONFIG));
    // The length counts the thirteen body bytes from the selector on, not the unit address and
    // function code.
    return frame + IntToBytes(int(body.size())) + body;
}

} // namespace qvn
