/*
 * Checks the console's text helpers against tables of cases: bare hexadecimal strings to integers,
 * the first two bytes of an array to a word, and length-prefixed runs of record bytes to display
 * text, with and without Korean decoding. Each case carries its own text or description into the
 * failure message, so a failing row names itself.
 */
#include "console/core/ConsoleText.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace qvn {
namespace {

TEST(HexToInt, ReadBlockTextsAndEdges) {
    struct Case {
        const char* text;
        int value;
    };
    // Eight digits wrap into a signed int, so "FFFFFFFF" is -1, and the empty string gives 0
    // instead of throwing.
    for (const Case& c :
         {Case{"007F", 127}, Case{"1001", 4097}, Case{"", 0}, Case{"0033", 51}, Case{"FE", 254},
          Case{"64", 100}, Case{"ff", 255}, Case{"7FFFFFFF", 0x7FFFFFFF}, Case{"FFFFFFFF", -1}})
        EXPECT_EQ(HexToInt(c.text), c.value) << c.text;
}

TEST(HexToInt, RejectsWhatIsNotHexadecimal) {
    // A nine-digit string throws as well, as do prefixes, signs and blanks on either side.
    for (const char* text : {"G1", "0x10", " 10", "10 ", "-1", "123456789", "$10"})
        EXPECT_THROW(HexToInt(text), ConversionError) << text;
}

TEST(BytesToWord, HighByteFirst) {
    EXPECT_EQ(BytesToWord(QByteArray::fromHex("0102")), 258);
    EXPECT_EQ(BytesToWord(QByteArray::fromHex("ffff")), 65535);
    // Bytes past the second are ignored: 00 FE 99 is read as 0x00FE, which is 254.
    EXPECT_EQ(BytesToWord(QByteArray::fromHex("00fe99")), 254);
}

TEST(RecordText, MapsBytesToDisplayCharacters) {
    struct Case {
        const char* what;
        std::vector<int> record;
        int index;
        const char* expected;
    };
    // The element at the index holds the run's length and the characters follow it: in {9, 9, 2,
    // 'O', 'K', 'X'} at index 2 the length is 2, so only 'O' and 'K' are read.
    const Case cases[] = {
        {"letters and digits", {3, 'A', 'b', '1'}, 0, "Ab1"},
        {"blank below 47, slash for a Korean byte", {2, 0x20, 0xB0}, 0, " /"},
        {"47 itself and the bytes above it but not letters or digits are slashes",
         {4, 47, '#', ':', 46},
         0,
         "/ / "},
        {"length 0", {0, 'A'}, 0, ""},
        {"negative length", {-2, 'A'}, 0, ""},
        {"the run starts at the index", {9, 9, 2, 'O', 'K', 'X'}, 2, "OK"},
        {"a length past the record stops at its end", {200, 'A', 'B'}, 0, "AB"},
        {"index outside the record", {1, 'A'}, 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordText(c.record, c.index), QByteArray(c.expected)) << c.what;
}

// A dry contact's name given in Korean reads as that name; the ASCII around it keeps the rules of
// RecordText.
TEST(RecordTextWithHangul, KoreanRunsAreDecodedAsciiAsRecordText) {
    struct Case {
        const char* what;
        std::vector<int> record;
        const char* expected; // UTF-8
    };
    // "펌프" in code page 949: C6 DF C7 C1.
    const Case cases[] = {
        {"Korean then a digit", {3 + 2, 0xC6, 0xDF, 0xC7, 0xC1, '3'}, "펌프3"},
        {"ASCII as RecordText", {4, 'A', 0x20, ':', '1'}, "A /1"},
        {"Korean between letters", {4, 'P', 0xC6, 0xDF, 'Z'}, "P펌Z"},
        {"a length past the record stops at its end", {9, 0xC6, 0xDF}, "펌"},
        {"length 0", {0, 0xC6, 0xDF}, ""},
    };
    // The length counts bytes, not characters: 3 + 2 covers the four bytes of the two Korean
    // syllables plus the '3'.
    for (const Case& c : cases) {
        const std::span<const int> record(c.record);
        EXPECT_EQ(RecordTextWithHangul(record, 0), QString::fromUtf8(c.expected)) << c.what;
    }
}

} // namespace
} // namespace qvn
