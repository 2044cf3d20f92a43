/*
 * Tests WriteBatch, which collects items of register, ticked flag and word source, and builds the
 * list of register and word pairs to write. build calls the source of each ticked item in the
 * order the items were added, and never calls the source of an unticked one. If any call throws,
 * the ConversionError reaches the caller of build, and no list is returned.
 */
#include "shared/forms/WriteBatch.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <ostream>

namespace qvn {

// gtest finds PrintTo by argument-dependent lookup, so it must sit in the namespace of
// RegisterWrite. It makes failure messages show each write as (reg, word).
void PrintTo(const RegisterWrite& write, std::ostream* os) {
    *os << '(' << write.reg << ", " << write.word << ')';
}

namespace {

QString t(const char* text) {
    return QString::fromUtf8(text);
}

TEST(WriteBatch, TickedItemsGivePairsInTheOrderAdded) {
    WriteBatch batch;
    batch.add(49, true, TextWord(NumberKind::Tenths, t("54.3")))
        .add(51, false, TextWord(NumberKind::Integer, t("abc"))) // unticked: its text is never read
        .add(63, true, TextWord(NumberKind::Whole, t("-5"), WordSign::Signed))
        .add(48, true, FixedWord(3))
        .add(76, true, TextWord(NumberKind::Integer, t("6")))
        .add(77, true, TextWord(NumberKind::Integer, t("15")))
        .add(78, true, TextWord(NumberKind::Integer, t("8")));
    // 54.3 in tenths gives 543, a signed -5 gives 65531, and the fixed 3 passes through; register
    // 51 is missing because it is unticked.
    EXPECT_EQ(batch.build(),
              (QList<RegisterWrite>{{49, 543}, {63, 65531}, {48, 3}, {76, 6}, {77, 15}, {78, 8}}));
}

TEST(WriteBatch, NothingTickedGivesNoPairs) {
    WriteBatch batch;
    batch.add(49, false, TextWord(NumberKind::Tenths, t("54.3")));
    EXPECT_TRUE(batch.build().isEmpty());
}

// Whichever item fails, first, middle or last, no pair comes out and the error names its text.
TEST(WriteBatch, OneFailureGivesNothing) {
    for (int failing = 0; failing < 3; ++failing) {
        SCOPED_TRACE(failing);
        WriteBatch batch;
        for (int i = 0; i < 3; ++i)
            batch.add(80 + i, true, TextWord(NumberKind::Integer, i == failing ? t("15.5") : t("15")));
        try {
            const QList<RegisterWrite> pairs = batch.build();
            ADD_FAILURE() << "built " << pairs.size() << " pairs";
        } catch (const ConversionError& error) {
            EXPECT_STREQ(error.what(), "'15.5' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace qvn
