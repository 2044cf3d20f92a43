/*
 * Converts controller texts: HexToInt reads hexadecimal digits, BytesToWord joins two bytes, and
 * the record functions turn a length-prefixed run of byte values into text. RecordTextWithHangul
 * hands each single value below 128 to RecordText through a one-value record, and decodes each
 * unbroken run of values 128-255 through FromCp949 in one piece.
 */
#include "ConsoleText.h"

#include "shared/text/Cp949.h"

#include <algorithm>
#include <cctype>

namespace qvn {

int HexToInt(const QByteArray& text) {
    if (text.isEmpty())
        return 0;
    if (text.size() > 8)
        throw ConversionError("'$" + text.toStdString() + "' is not a valid integer value");
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    // toUInt also takes a "0x" prefix and blanks around the digits; the controller's texts never do.
    const bool onlyDigits =
        std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uchar(c)); });
    if (!ok || !onlyDigits)
        throw ConversionError("'$" + text.toStdString() + "' is not a valid integer value");
    // Eight digits can exceed int: "FFFFFFFF" is read as 4294967295 and comes back as -1.
    return int(value);
}

int BytesToWord(const QByteArray& bytes) {
    return quint8(bytes.at(0)) * 256 + quint8(bytes.at(1));
}

QString RecordTextWithHangul(std::span<const int> record, int index) {
    if (index < 0 || size_t(index) >= record.size())
        return {};
    // available counts the values after the length entry: for a record of five with index 2 it is
    // two, so a claimed length of 9 reads only two values.
    const int available = int(record.size()) - index - 1;
    const int length = std::min(record[size_t(index)], available);
    QString text;
    QByteArray wide; // the run of code page 949 bytes being collected
    const auto flushWide = [&] {
        text += FromCp949(wide);
        wide.clear();
    };
    for (int k = 1; k <= length; ++k) {
        const int b = record[size_t(index + k)];
        // A code page 949 character takes two bytes, so the whole run is decoded at once rather
        // than byte by byte.
        if (b >= 128 && b <= 255) {
            wide.append(char(b));
            continue;
        }
        flushWide();
        const int one[] = {1, b};
        text += QString::fromLatin1(RecordText(one, 0));
    }
    flushWide();
    return text;
}

QByteArray RecordText(std::span<const int> record, int index) {
    if (index < 0 || size_t(index) >= record.size())
        return {};
    const int available = int(record.size()) - index - 1;
    const int length = std::min(record[size_t(index)], available);
    QByteArray text;
    for (int k = 1; k <= length; ++k) {
        const int b = record[size_t(index + k)];
        const bool alphanumeric = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (alphanumeric)
            text.append(char(b));
        else if (b < 47)
            text.append(' ');
        else
            text.append('/');
    }
    return text;
}

} // namespace qvn
