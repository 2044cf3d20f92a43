#pragma once

#include <QByteArray>
#include <QString>

#include <span>
#include <stdexcept>

// Conversions only the controller console uses.
namespace qvn {

// Raised where a text that should hold a number does not.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of a hexadecimal text ("007F" is 127; either case); an empty text is 0. Throws
// ConversionError for anything else, or for more than eight digits.
int HexToInt(const QByteArray& text);

// First byte x 256 + second byte. The caller passes at least two bytes.
int BytesToWord(const QByteArray& bytes);

// The text of a length-prefixed run of byte values in a record: m = record[index], then the
// m values after it. Digits and ASCII letters stand for themselves, values below 47 become a
// blank and everything else (punctuation, and every byte of a Korean text) a "/". The run is
// bounded by the record, whatever length it claims.
QByteArray RecordText(std::span<const int> record, int index);

// RecordText for a text an operator may have written in Korean (a dry contact's name): ASCII
// bytes as RecordText shows them, and each run of bytes of 128 and above as the code page 949
// characters it holds, so that a Korean name reads as that name rather than as slashes.
QString RecordTextWithHangul(std::span<const int> record, int index);

} // namespace qvn
