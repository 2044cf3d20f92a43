/*
 * Turns the texts of octet and MAC-byte edits into the bytes that records carry, and cuts address
 * and barcode texts into those per-byte texts. OctetFromText and MacByteFromText check form and
 * range and throw ConversionError; DecToChr, HexToChr and OctetBytes build on them, so a refused
 * text never yields a byte. DottedParts and BarcodeMacBytes only split text and leave all checking
 * to those conversions.
 */
#include "AddressText.h"

#include "ValueConversion.h"

#include <algorithm>

namespace qvn {

namespace {

QString quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

} // namespace

int OctetFromText(const QString& text) {
    const int value = IntegerFromText(text);
    // IntegerFromText has already refused any text that is no whole number, so only the range is
    // left to check here.
    if (value < 0 || value > 255)
        throw ConversionError(
            (quoted(text) + QStringLiteral(" is out of the octet's range 0 to 255")).toStdString());
    return value;
}

int MacByteFromText(const QString& text) {
    // The size and digit check comes first, so toInt only ever sees one or two hex digits and
    // cannot fail.
    const bool valid =
        (text.size() == 1 || text.size() == 2) && std::all_of(text.begin(), text.end(), isHexDigit);
    if (!valid)
        throw ConversionError(
            (quoted(text) + QStringLiteral(" is not a valid MAC byte (one or two hexadecimal digits)"))
                .toStdString());
    return text.toInt(nullptr, 16);
}

QByteArray DecToChr(const QString& text) {
    return QByteArray(1, char(OctetFromText(text)));
}

QByteArray HexToChr(const QString& text) {
    return QByteArray(1, char(MacByteFromText(text)));
}

QByteArray OctetBytes(const OctetTexts& octets) {
    QByteArray bytes;
    // A text that throws ends the loop before anything is returned, so no partial address reaches
    // a frame.
    for (const QString& text : octets)
        bytes += DecToChr(text);
    return bytes;
}

QStringList DottedParts(const QString& text, int count) {
    QStringList parts;
    QString rest = text;
    // Trace for ("10.0.1", 4): the first two passes give "10" and "0", the third finds no dot and
    // gives "1", and the last part is the emptied rest "", which makes four parts. A count of zero
    // or below gives an empty list.
    for (int i = 0; i < count - 1; ++i) {
        const qsizetype dot = rest.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            parts << rest;
            rest.clear();
            continue;
        }
        parts << rest.left(dot);
        rest.remove(0, dot + 1);
    }
    if (count > 0)
        parts << rest;
    return parts;
}

std::optional<std::array<QString, 6>> BarcodeMacBytes(const QString& barcode) {
    // Two digits per byte and one separator between bytes.
    constexpr int Length = 6 * 2 + 5;
    const QString text = barcode.trimmed();
    if (text.size() != Length)
        return std::nullopt;
    std::array<QString, 6> bytes;
    for (int n = 0; n < 6; ++n) {
        // Pair n starts at n * 3 and its separator sits at n * 3 + 2: in "02:5A:...", pair 1 is
        // "5A" and text[5] is its ':'.
        const QString pair = text.mid(n * 3, 2);
        if (!isHexDigit(pair[0]) || !isHexDigit(pair[1]))
            return std::nullopt;
        // A hex digit between the pairs would make the byte boundaries a guess.
        if (n < 5 && isHexDigit(text[n * 3 + 2]))
            return std::nullopt;
        bytes[size_t(n)] = pair;
    }
    return bytes;
}

bool IsDeviceIdText(const QString& text) {
    // Exactly ten ASCII digits: no sign or blanks are allowed.
    return text.size() == DeviceIdLength && std::all_of(text.begin(), text.end(), [](QChar c) {
               return c >= QLatin1Char('0') && c <= QLatin1Char('9');
           });
}

} // namespace qvn
