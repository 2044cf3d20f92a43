#include "ValueConversion.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace qvn {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The trimmed text as ASCII; empty when it holds anything else, which no number does.
std::string asciiOf(const QString& text) {
    const QString trimmed = text.trimmed();
    std::string ascii;
    ascii.reserve(trimmed.size());
    for (const QChar c : trimmed) {
        if (c.unicode() > 0x7F)
            return {};
        ascii.push_back(char(c.unicode()));
    }
    return ascii;
}

// Skips digits from pos; returns how many there were.
int skipDigits(const std::string& s, size_t& pos) {
    int count = 0;
    while (pos < s.size() && isDigit(s[pos])) {
        ++pos;
        ++count;
    }
    return count;
}

// Where the number after an optional sign starts; from_chars takes '-' but not '+'.
size_t numberStart(const std::string& s, bool& negative) {
    negative = !s.empty() && s[0] == '-';
    return (!s.empty() && (s[0] == '+' || s[0] == '-')) ? 1 : 0;
}

// Checked here rather than left to from_chars, which would also take "inf", "nan" and hex.
bool isFloatText(const std::string& s) {
    bool negative = false;
    size_t pos = numberStart(s, negative);
    int digits = skipDigits(s, pos);
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        digits += skipDigits(s, pos);
    }
    if (digits == 0)
        return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        if (skipDigits(s, pos) == 0)
            return false;
    }
    return pos == s.size();
}

QString quoted(const QString& text) {
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

[[noreturn]] void notAFloat(const QString& text) {
    throw ConversionError(
        (quoted(text) + QStringLiteral(" is not a valid floating point value")).toStdString());
}

double floatOrThrow(const QString& text) {
    const std::optional<double> value = ReadFloat(text);
    if (!value)
        notAFloat(text);
    return *value;
}

// Truncates toward zero; values beyond 64 bits stay beyond every register's range.
qint64 truncated(double value) {
    constexpr double Limit = 9.0e18;
    if (value >= Limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -Limit)
        return std::numeric_limits<qint64>::min();
    return qint64(std::trunc(value));
}

} // namespace

std::optional<double> ReadFloat(const QString& text) {
    const std::string s = asciiOf(text);
    if (!isFloatText(s))
        return std::nullopt;
    bool negative = false;
    const size_t start = numberStart(s, negative);
    double value = 0;
    // A number too large or too small for a double is no number the controller could take.
    const auto [end, error] = std::from_chars(s.data() + (negative ? 0 : start), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

std::optional<int> ReadInteger(const QString& text) {
    const std::string s = asciiOf(text);
    bool negative = false;
    size_t pos = numberStart(s, negative);
    const size_t start = pos;
    if (skipDigits(s, pos) == 0 || pos != s.size())
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(s.data() + (negative ? 0 : start), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

qint64 TenthsFromText(const QString& text) {
    // The product is rounded to a double before the cut: every one-decimal text up to 6553.5
    // then gives exactly its digits.
    const double tenths = floatOrThrow(text) * 10;
    return truncated(tenths);
}

qint64 WholeFromText(const QString& text) {
    return truncated(floatOrThrow(text));
}

int IntegerFromText(const QString& text) {
    const std::optional<int> value = ReadInteger(text);
    if (!value)
        throw ConversionError((quoted(text) + QStringLiteral(" is not a valid integer value")).toStdString());
    return *value;
}

int RegisterWord(qint64 value, WordSign sign, const QString& shown) {
    const qint64 low = sign == WordSign::Signed ? -32768 : 0;
    const qint64 high = sign == WordSign::Signed ? 32767 : 65535;
    if (value < low || value > high)
        throw ConversionError(QStringLiteral("%1 is out of the register's range %2 to %3")
                                  .arg(quoted(shown))
                                  .arg(low)
                                  .arg(high)
                                  .toStdString());
    return int(value & 0xFFFF);
}

int ConvertWord(NumberKind kind, const QString& text, WordSign sign) {
    switch (kind) {
    case NumberKind::Tenths:
        return RegisterWord(TenthsFromText(text), sign, text);
    case NumberKind::Whole:
        return RegisterWord(WholeFromText(text), sign, text);
    case NumberKind::Integer:
        break;
    }
    return RegisterWord(IntegerFromText(text), sign, text);
}

WordSource TextWord(NumberKind kind, const QString& text, WordSign sign) {
    return [kind, text, sign]() { return ConvertWord(kind, text, sign); };
}

WordSource FixedWord(int word) {
    return [word]() { return word; };
}

} // namespace qvn
