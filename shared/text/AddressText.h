#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// Network addresses as the operator types them into octet and MAC-byte edits, and as the
// settings frames carry them. A text that would send another address than the one typed (an
// octet above 255, a MAC text of three or more hex digits) is refused like any text that is no
// number: with a ConversionError whose text the error box shows.
namespace qvn {

// A decimal octet: optional blanks around, digits only, 0 to 255. "05" gives 5.
// Throws ConversionError "'<text>' is not a valid integer value" for a text that is no whole
// number and "'<text>' is out of the octet's range 0 to 255" for one outside it.
int OctetFromText(const QString& text);

// One MAC byte as one or two hexadecimal digits, either case: "1f" gives 0x1F.
// Throws ConversionError "'<text>' is not a valid MAC byte (one or two hexadecimal digits)".
int MacByteFromText(const QString& text);

// The octet as the one byte a record carries. Throws as OctetFromText.
QByteArray DecToChr(const QString& text);
// The MAC byte as the one byte a record carries. Throws as MacByteFromText.
QByteArray HexToChr(const QString& text);

// text cut at its dots into count parts: each part is what stands before the next dot, the last
// part is the rest of the text (dots included). Parts the text does not reach are empty.
QStringList DottedParts(const QString& text, int count);

// The parts of an address text (DottedParts) into kept, which a settings dialog sends for a block
// the operator did not tick. An empty text (nothing read from the controller yet) leaves kept as
// an earlier fill left it. Returns whether the parts were taken.
template <size_t N> bool KeepDottedParts(const QString& text, std::array<QString, N>& kept) {
    if (text.isEmpty())
        return false;
    const QStringList parts = DottedParts(text, int(N));
    for (size_t i = 0; i < N; ++i)
        kept[i] = parts[qsizetype(i)];
    return true;
}

// An IPv4 address as its four octet texts, first octet first.
using OctetTexts = std::array<QString, 4>;

// The four octets as the four bytes a frame carries, first octet first. Every octet is converted
// before the bytes exist: throws the first ConversionError as OctetFromText.
QByteArray OctetBytes(const OctetTexts& octets);

// The six byte texts of a MAC address barcode: six pairs of hexadecimal digits with one
// separator (any character that is no hex digit) between pairs, blanks around the whole
// ignored: "02:5A:C3:FE:FF:10" gives "02", "5A", ..., "10". Empty for any other text.
std::optional<std::array<QString, 6>> BarcodeMacBytes(const QString& barcode);

inline constexpr int DeviceIdLength = 10;

// The device ID as the controller takes it: exactly ten decimal digits.
bool IsDeviceIdText(const QString& text);

} // namespace qvn
