/*
 * Builds display texts of scaled integers by putting a decimal point into their decimal digits;
 * the ranges choose the zero padding. FormatDeciUnit and IntToDigits hand on to FormatDeci and
 * IntToZeroPad.
 */
#include "NumberFormat.h"

#include "Serfunc.h"

namespace qvn {

namespace {

QByteArray withUnit(const QByteArray& number, char unit) {
    return number + ' ' + unit;
}

// "digits.last digit" for 10 ... 9999 tenths.
QByteArray splitLastDigit(const QByteArray& s) {
    return s.left(s.size() - 1) + '.' + s.right(1);
}

} // namespace

QByteArray FormatCentiUnit(int hundredths, char unit) {
    const QByteArray s = QByteArray::number(hundredths);
    if (hundredths >= 1 && hundredths <= 9)
        return withUnit("0.0" + s, unit);
    if (hundredths >= 10 && hundredths <= 99)
        return withUnit("0." + s, unit);
    if (hundredths >= 100 && hundredths <= 9999)
        return withUnit(s.left(s.size() - 2) + '.' + s.right(2), unit);
    return withUnit(s, unit);
}

QByteArray FormatDeciUnit(int tenths, char unit) {
    return withUnit(FormatDeci(tenths), unit);
}

QByteArray FormatDeci(int tenths) {
    const QByteArray s = QByteArray::number(tenths);
    if (tenths == 0)
        return "0.0";
    if (tenths >= 1 && tenths <= 9)
        return "0." + s;
    if (tenths >= 10 && tenths <= 9999)
        return splitLastDigit(s);
    return s;
}

QByteArray FormatDeciPadded(int tenths) {
    const QByteArray s = QByteArray::number(tenths);
    if (tenths >= 1 && tenths <= 9)
        return "00." + s;
    if (tenths >= 10 && tenths <= 99)
        return '0' + splitLastDigit(s);
    if (tenths >= 100 && tenths <= 999)
        return splitLastDigit(s);
    // Every other value is padded with blanks to at least three characters and never cut: 0 gives
    // "  0", -5 gives " -5", and 2405 keeps all four digits.
    return s.rightJustified(3, ' ');
}

QByteArray IntToHexDigits(int value, int n) {
    // The cast to uint turns a negative value into its 32-bit two's complement, and qMax keeps at
    // least one digit.
    return QByteArray::number(static_cast<uint>(value), 16).toUpper().rightJustified(qMax(n, 1), '0');
}

QByteArray IntToDigits(int value, int n) {
    return IntToZeroPad(value, n);
}

} // namespace qvn
