#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

// Numbers the operator typed into settings fields, read from the field's text the way the
// controller expects them. Every conversion reads '.' as the decimal point whatever the
// locale, so a German desktop sends the same values as a Korean one.
namespace qvn {

// A typed text that cannot be sent. what() is the text of the error box the operator sees.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A floating-point number: optional blanks around, an optional sign, digits with at most one
// '.', at least one digit, an optional exponent ("5.43e1"). Empty when the text is anything else.
std::optional<double> ReadFloat(const QString& text);

// A decimal integer that fits an int: optional blanks around, an optional sign, digits only.
std::optional<int> ReadInteger(const QString& text);

// The text times 10, truncated toward zero: "54.3" -> 543, "54.35" -> 543, "-0.59" -> -5.
// Throws ConversionError "'<text>' is not a valid floating point value".
qint64 TenthsFromText(const QString& text);

// The text truncated toward zero without scaling: "30.7" -> 30, "-5.5" -> -5.
// Throws ConversionError "'<text>' is not a valid floating point value".
qint64 WholeFromText(const QString& text);

// A strict decimal integer: "15" -> 15; "15.5", "1e2" and "abc" are refused with
// ConversionError "'<text>' is not a valid integer value".
int IntegerFromText(const QString& text);

// How a register holds its 16 bits.
enum class WordSign {
    Unsigned, // 0 to 65535
    Signed,   // -32768 to 32767, sent as 16-bit two's complement (-5 as 65531)
};

// How a field's text becomes a number before it goes into a register.
enum class NumberKind {
    Tenths,  // TenthsFromText
    Whole,   // WholeFromText
    Integer, // IntegerFromText
};

// value as the word its register takes. A value outside the register's range is refused rather
// than cut to 16 bits, which would send a different setting: ConversionError
// "'<shown>' is out of the register's range 0 to 65535" (or "-32768 to 32767"), shown being the
// operator's text. A field's own maximum is not checked here: the OK sends typed texts as they are.
int RegisterWord(qint64 value, WordSign sign, const QString& shown);

// The text converted by kind and made a register word. Throws ConversionError.
int ConvertWord(NumberKind kind, const QString& text, WordSign sign = WordSign::Unsigned);

// The register word of one settings item, computed when a batch is built. May throw
// ConversionError.
using WordSource = std::function<int()>;

// ConvertWord deferred until the batch is built, so an unticked item is never converted.
WordSource TextWord(NumberKind kind, const QString& text, WordSign sign = WordSign::Unsigned);

// A word the dialog already knows (a list's entry index, a command code).
WordSource FixedWord(int word);

} // namespace qvn
