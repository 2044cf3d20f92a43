/*
 * Tests how text entered for a register becomes a 16-bit word. ConvertWord reads the text by its
 * NumberKind: tenths are scaled by ten, whole numbers are cut, and integers take digits only. It
 * cuts toward zero, checks the range for the WordSign and returns signed values in two's
 * complement. On failure it throws ConversionError with the exact message the error box shows.
 * Each Case holds either the expected word or, marked Refused, the expected message, and
 * expectCases checks whichever one is present. Further tests pin the rounding in TenthsFromText,
 * the locale-independent reading in ReadFloat and the deferred conversion in TextWord.
 */
#include "shared/text/ValueConversion.h"

#include <QLocale>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <optional>

namespace qvn {
namespace {

// The word a text gives for its register, or the error box text that refuses it.
struct Case {
    NumberKind kind;
    const char* text;
    WordSign sign;
    std::optional<int> word;
    const char* error;
};

// Short names keep each row of the case tables on one line.
constexpr auto U = WordSign::Unsigned;
constexpr auto S = WordSign::Signed;
// An empty word marks a case that must throw; its message is then the one compared.
constexpr std::nullopt_t Refused = std::nullopt;

void expectCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        // A case with a word must convert to exactly that word. A case without one must throw with
        // the matching message, and returning any word fails the case.
        if (c.word) {
            EXPECT_EQ(ConvertWord(c.kind, text, c.sign), *c.word);
            continue;
        }
        try {
            const int word = ConvertWord(c.kind, text, c.sign);
            ADD_FAILURE() << "converted to " << word;
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
}

TEST(ConvertWord, TenthsAreTheTextTimesTenCutTowardZero) {
    // 54.35 and 54.39 both give 543, because the text times ten is cut, not rounded. -0.05 gives 0
    // because -0.5 cut toward zero is 0. A signed -5.5 gives -55, stored as 65536 - 55 = 65481. A
    // comma, hex, inf, or an exponent past the double range such as 1e400 are not floats at all,
    // while 6553.6 reads but gives 65536, one above the unsigned range.
    expectCases({
        {NumberKind::Tenths, "54.3", U, 543, ""},
        {NumberKind::Tenths, "54.35", U, 543, ""},
        {NumberKind::Tenths, "54.39", U, 543, ""},
        {NumberKind::Tenths, "3", U, 30, ""},
        {NumberKind::Tenths, " 4.0 ", U, 40, ""},
        {NumberKind::Tenths, "+5.43e1", U, 543, ""},
        {NumberKind::Tenths, ".5", U, 5, ""},
        {NumberKind::Tenths, "-0.05", U, 0, ""},
        {NumberKind::Tenths, "6553.5", U, 65535, ""},
        {NumberKind::Tenths, "-5.5", S, 65481, ""},
        {NumberKind::Tenths, "abc", U, Refused, "'abc' is not a valid floating point value"},
        {NumberKind::Tenths, "54,3", U, Refused, "'54,3' is not a valid floating point value"},
        {NumberKind::Tenths, "", U, Refused, "'' is not a valid floating point value"},
        {NumberKind::Tenths, "-", U, Refused, "'-' is not a valid floating point value"},
        {NumberKind::Tenths, "1.2.3", U, Refused, "'1.2.3' is not a valid floating point value"},
        {NumberKind::Tenths, "1e", U, Refused, "'1e' is not a valid floating point value"},
        {NumberKind::Tenths, "inf", U, Refused, "'inf' is not a valid floating point value"},
        {NumberKind::Tenths, "0x10", U, Refused, "'0x10' is not a valid floating point value"},
        {NumberKind::Tenths, "1e400", U, Refused, "'1e400' is not a valid floating point value"},
        {NumberKind::Tenths, "6553.6", U, Refused, "'6553.6' is out of the register's range 0 to 65535"},
        {NumberKind::Tenths, "1e300", U, Refused, "'1e300' is out of the register's range 0 to 65535"},
    });
}

TEST(ConvertWord, WholeNumbersAreCutWithoutScaling) {
    // 30.7 is cut to 30, and a signed -5.5 to -5, stored as 65531. The signed range is -32768 to
    // 32767, and -32768 comes out as 32768.
    expectCases({
        {NumberKind::Whole, "15", U, 15, ""},
        {NumberKind::Whole, "30.7", U, 30, ""},
        {NumberKind::Whole, "-5.5", S, 65531, ""},
        {NumberKind::Whole, "-5", S, 65531, ""},
        {NumberKind::Whole, "-32768", S, 32768, ""},
        {NumberKind::Whole, "32767", S, 32767, ""},
        {NumberKind::Whole, "0", S, 0, ""},
        {NumberKind::Whole, "65535", U, 65535, ""},
        {NumberKind::Whole, "x1", U, Refused, "'x1' is not a valid floating point value"},
        {NumberKind::Whole, "65536", U, Refused, "'65536' is out of the register's range 0 to 65535"},
        {NumberKind::Whole, "-1", U, Refused, "'-1' is out of the register's range 0 to 65535"},
        {NumberKind::Whole, "32768", S, Refused, "'32768' is out of the register's range -32768 to 32767"},
        {NumberKind::Whole, "-32769", S, Refused, "'-32769' is out of the register's range -32768 to 32767"},
    });
}

// Integer items take digits only: a decimal point is refused rather than cut.
TEST(ConvertWord, IntegersTakeDigitsOnly) {
    // 4294967296 gets the message for an unreadable integer, not the range message that 70000
    // gets.
    expectCases({
        {NumberKind::Integer, "15", U, 15, ""},
        {NumberKind::Integer, "+15", U, 15, ""},
        {NumberKind::Integer, " 220 ", U, 220, ""},
        {NumberKind::Integer, "-5", S, 65531, ""},
        {NumberKind::Integer, "15.5", U, Refused, "'15.5' is not a valid integer value"},
        {NumberKind::Integer, "1e2", U, Refused, "'1e2' is not a valid integer value"},
        {NumberKind::Integer, "abc", U, Refused, "'abc' is not a valid integer value"},
        {NumberKind::Integer, "", U, Refused, "'' is not a valid integer value"},
        {NumberKind::Integer, "+", U, Refused, "'+' is not a valid integer value"},
        {NumberKind::Integer, "4294967296", U, Refused, "'4294967296' is not a valid integer value"},
        {NumberKind::Integer, "70000", U, Refused, "'70000' is out of the register's range 0 to 65535"},
        {NumberKind::Integer, "-1", U, Refused, "'-1' is out of the register's range 0 to 65535"},
    });
}

// The product rounded to a double before the cut gives every one-decimal text exactly its
// digits; cut while still wider (54.3 is stored a little below itself) it would give 542.
TEST(TenthsFromText, EveryOneDecimalTextGivesItsDigits) {
    // All 65536 one-decimal texts from 0.0 to 6553.5 are tried (543 gives "54.3"). ASSERT stops at
    // the first mismatch rather than reporting thousands of failures.
    for (int tenths = 0; tenths <= 65535; ++tenths) {
        const QString text = QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
        ASSERT_EQ(TenthsFromText(text), tenths) << text.toStdString();
    }
}

// The desktop's language does not change how a typed number reads.
TEST(ReadFloat, ReadsThePointWhateverTheLocale) {
    // The saved default is put back at the end so the German default does not reach later tests.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(ReadFloat(QStringLiteral("54.3")), 54.3);
    // The comma is refused even when German is the default locale.
    EXPECT_EQ(ReadFloat(QStringLiteral("54,3")), std::nullopt);
    EXPECT_EQ(TenthsFromText(QStringLiteral("54.3")), 543);
    QLocale::setDefault(saved);
}

TEST(TextWord, ConvertsOnlyWhenAsked) {
    // Building the source from unreadable text does not throw; only calling it does.
    const WordSource word = TextWord(NumberKind::Tenths, QStringLiteral("abc"));
    EXPECT_THROW(word(), ConversionError);
    EXPECT_EQ(TextWord(NumberKind::Whole, QStringLiteral("-5"), WordSign::Signed)(), 65531);
    // FixedWord gives back its value unchanged, with no text to read.
    EXPECT_EQ(FixedWord(3)(), 3);
}

} // namespace
} // namespace qvn
