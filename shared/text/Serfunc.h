#pragma once

#include <QByteArray>

// Byte-string helpers every reply parser and trace line uses. Texts are code page 949 byte
// strings: one character is one byte.
namespace qvn {

// Each byte as two upper-case hexadecimal digits, high nibble first, no separators.
QByteArray BytesToHex(const QByteArray& bytes);

// Decimal text of value right-aligned in width characters, every pad blank written as "0".
// A negative value keeps its sign behind the zeros ((-5, 3) gives "0-5").
QByteArray IntToZeroPad(int value, int width);

// Takes the first n characters off text and returns them; text keeps the rest.
QByteArray CutFront(QByteArray& text, int n);

} // namespace qvn
