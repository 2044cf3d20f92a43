/*
 * Tests the byte-string helpers: hex output, zero padding, cutting fields off the front of a
 * reply, and formatting hundredths and tenths of a unit. Each test is a table of inputs and
 * expected QByteArray results, checked one row at a time so that a failure prints the value, and
 * the width where there is one, that broke. expectAll does this for formatters that take a single
 * int. The rows sit at the points where a formatter changes branch: just below and above each
 * power of ten, where the decimal point is dropped for large values, and at zero and negative
 * inputs.
 */
#include "shared/text/NumberFormat.h"
#include "shared/text/Serfunc.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

// One input for a single-int formatter and the exact bytes it must produce.
struct IntCase {
    int value;
    const char* expected;
};

// Runs format over every case, naming the failing value.
void expectAll(const std::function<QByteArray(int)>& format, std::initializer_list<IntCase> cases) {
    // Taking a std::function lets the same loop run lambdas that fix a unit letter as well as
    // plain functions such as FormatDeci.
    for (const IntCase& c : cases)
        EXPECT_EQ(format(c.value), QByteArray(c.expected)) << "value " << c.value;
}

TEST(BytesToHex, UpperCaseWithoutSeparators) {
    // Lowercase hex input comes out uppercase, as two digits per byte with no separator; an empty
    // array gives an empty result.
    EXPECT_EQ(BytesToHex(QByteArray::fromHex("00fe")), "00FE");
    EXPECT_EQ(BytesToHex(QByteArray::fromHex("0a1b2c3d4e5f")), "0A1B2C3D4E5F");
    EXPECT_EQ(BytesToHex({}), "");
}

TEST(IntToZeroPad, PadsWithZerosAndKeepsWiderNumbers) {
    struct Case {
        int value, width;
        const char* expected;
    };
    // The width is a minimum: 2025 at width 2 and 123 at width 3 stay whole, and width 0 adds
    // nothing. Zeros go in front of a minus sign, so -5 at width 3 gives 0-5, while at width 2 it
    // already fills the width.
    for (const Case& c : {Case{7, 3, "007"}, Case{2025, 2, "2025"}, Case{0, 3, "000"}, Case{-5, 3, "0-5"},
                          Case{5, 0, "5"}, Case{-5, 2, "-5"}, Case{123, 3, "123"}})
        EXPECT_EQ(IntToZeroPad(c.value, c.width), QByteArray(c.expected)) << c.value << "," << c.width;
}

TEST(CutFront, TakesHeadAndLeavesRest) {
    struct Case {
        const char* text;
        int n;
        const char* head;
        const char* rest;
    };
    // An n longer than the text takes all of it and leaves the text empty; an n of 0 or less takes
    // nothing and leaves the text whole.
    for (const Case& c : {Case{"ABCDE", 2, "AB", "CDE"}, Case{"AB", 5, "AB", ""}, Case{"AB", 2, "AB", ""},
                          Case{"ABC", 0, "", "ABC"}, Case{"ABC", -1, "", "ABC"}, Case{"", 3, "", ""}}) {
        // CutFront shortens its argument in place, so each case cuts a fresh copy.
        QByteArray text = c.text;
        EXPECT_EQ(CutFront(text, c.n), QByteArray(c.head)) << c.text << "," << c.n;
        EXPECT_EQ(text, QByteArray(c.rest)) << c.text << "," << c.n;
    }
}

TEST(CutFront, WalksBinaryFieldsWithZeroBytes) {
    // Zero bytes inside a field must not end it: cutting 1 byte and then 2 leaves 01 7f.
    QByteArray reply = QByteArray::fromHex("fe0000017f");
    EXPECT_EQ(CutFront(reply, 1), QByteArray::fromHex("fe"));
    EXPECT_EQ(CutFront(reply, 2), QByteArray::fromHex("0000"));
    EXPECT_EQ(reply, QByteArray::fromHex("017f"));
}

TEST(FormatCentiUnit, EveryBranchAndItsEdges) {
    // Values from 1 to 9999 show as hundredths with two decimals (5 gives 0.05, 1000 gives 10.00).
    // From 10000 up, and for 0 and negative values, the number prints unscaled, so 10000 reads
    // 10000 V and not 100.00 V.
    expectAll([](int v) { return FormatCentiUnit(v, 'V'); }, {{5, "0.05 V"},
                                                              {1, "0.01 V"},
                                                              {9, "0.09 V"},
                                                              {10, "0.10 V"},
                                                              {12, "0.12 V"},
                                                              {99, "0.99 V"},
                                                              {100, "1.00 V"},
                                                              {250, "2.50 V"},
                                                              {999, "9.99 V"},
                                                              {1000, "10.00 V"},
                                                              {5678, "56.78 V"},
                                                              {9999, "99.99 V"},
                                                              {10000, "10000 V"},
                                                              {20000, "20000 V"},
                                                              {0, "0 V"},
                                                              {-5, "-5 V"}});
}

TEST(FormatDeciUnit, EveryBranchAndItsEdges) {
    // Tenths from 0 to 9999 get one decimal (2405 gives 240.5 V), and here 0 gives 0.0 V. From
    // 10000 up, and for negatives, the number prints unscaled.
    expectAll([](int v) { return FormatDeciUnit(v, 'V'); }, {{0, "0.0 V"},
                                                             {5, "0.5 V"},
                                                             {9, "0.9 V"},
                                                             {10, "1.0 V"},
                                                             {12, "1.2 V"},
                                                             {99, "9.9 V"},
                                                             {100, "10.0 V"},
                                                             {535, "53.5 V"},
                                                             {999, "99.9 V"},
                                                             {1000, "100.0 V"},
                                                             {2405, "240.5 V"},
                                                             {9999, "999.9 V"},
                                                             {10000, "10000 V"},
                                                             {-3, "-3 V"}});
    // The unit letter is written as given after a space.
    EXPECT_EQ(FormatDeciUnit(125, 'C'), "12.5 C");
}

TEST(FormatDeci, EveryBranchAndItsEdges) {
    // The same branches as FormatDeciUnit without a unit: 543 gives 54.3, 10000 gives 10000 and -7
    // gives -7.
    expectAll(FormatDeci, {{0, "0.0"},
                           {7, "0.7"},
                           {9, "0.9"},
                           {10, "1.0"},
                           {99, "9.9"},
                           {100, "10.0"},
                           {543, "54.3"},
                           {999, "99.9"},
                           {1000, "100.0"},
                           {9999, "999.9"},
                           {10000, "10000"},
                           {-7, "-7"}});
}

TEST(FormatDeciPadded, EveryBranchAndItsEdges) {
    // Up to 999, at least two digits stand before the point (5 gives 00.5, 15 gives 01.5). From
    // 1000 the value prints unscaled with no point. 0 and small negatives are right-aligned in
    // three characters (0 gives '  0', -5 gives ' -5'), and -500 is left whole.
    expectAll(FormatDeciPadded, {{5, "00.5"},
                                 {1, "00.1"},
                                 {9, "00.9"},
                                 {10, "01.0"},
                                 {15, "01.5"},
                                 {99, "09.9"},
                                 {100, "10.0"},
                                 {275, "27.5"},
                                 {999, "99.9"},
                                 {1000, "1000"},
                                 {2405, "2405"},
                                 {0, "  0"},
                                 {-5, " -5"},
                                 {-50, "-50"},
                                 {-500, "-500"}});
}

TEST(IntToHexDigits, FixedWidthUpperCase) {
    struct Case {
        int value, n;
        const char* expected;
    };
    // n is a minimum count of hex digits: 0x1F3 with 4 becomes 01F3, while 0xAB with 1 and 0x1234
    // with 2 keep all their digits.
    for (const Case& c :
         {Case{20, 2, "14"}, Case{0x1F3, 4, "01F3"}, Case{0, 2, "00"}, Case{3, 2, "03"},
          Case{0xFFFF, 4, "FFFF"}, Case{0xAB, 1, "AB"}, Case{7, 0, "7"}, Case{0x1234, 2, "1234"}})
        EXPECT_EQ(IntToHexDigits(c.value, c.n), QByteArray(c.expected)) << c.value << "," << c.n;
}

TEST(IntToDigits, FixedWidthWithLeadingZeros) {
    struct Case {
        int value, n;
        const char* expected;
    };
    // The same rule in decimal: 5 with 2 becomes 05, and 10 with 1 keeps both digits.
    for (const Case& c : {Case{5, 2, "05"}, Case{2025, 4, "2025"}, Case{123, 2, "123"}, Case{0, 3, "000"},
                          Case{9, 1, "9"}, Case{10, 1, "10"}, Case{59, 2, "59"}})
        EXPECT_EQ(IntToDigits(c.value, c.n), QByteArray(c.expected)) << c.value << "," << c.n;
}

} // namespace
} // namespace qvn
