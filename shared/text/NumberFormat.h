#pragma once

#include <QByteArray>

// Display texts of the controller's scaled integers. The outputs are fixed at every edge
// because they appear in labels, grids, exported sheets and console lines.
namespace qvn {

// Hundredths with two decimals and a unit: 5 -> "0.05 V", 5678 -> "56.78 V"; 0, negatives and
// 10000 and above print the bare integer ("0 V", "-5 V", "20000 V").
QByteArray FormatCentiUnit(int hundredths, char unit);

// Tenths with one decimal and a unit: 0 -> "0.0 V", 535 -> "53.5 V"; negatives and 10000 and
// above print the bare integer.
QByteArray FormatDeciUnit(int tenths, char unit);

// FormatDeciUnit without the blank and unit.
QByteArray FormatDeci(int tenths);

// Tenths with two integer digits: 5 -> "00.5", 275 -> "27.5"; 0, negatives and 1000 and above
// print the integer right-aligned in three characters ("  0", " -5", "2405").
QByteArray FormatDeciPadded(int tenths);

// n upper-case hexadecimal digits with leading zeros (one digit when n <= 1). Values that do
// not fit keep all their digits; negative values print as their 32-bit two's complement.
QByteArray IntToHexDigits(int value, int n);

// n decimal digits with leading zeros; a value that does not fit keeps all its digits.
QByteArray IntToDigits(int value, int n);

} // namespace qvn
