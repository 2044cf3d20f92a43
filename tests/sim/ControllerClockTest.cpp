#include "tools/controller-sim/ControllerClock.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

// The PC's time is fixed at pc; the clock runs from where the console set it.
class ControllerClockTest : public ::testing::Test {
protected:
    QDateTime pc{QDate(2025, 1, 31), QTime(10, 20, 30)};
    ControllerClock clock{[this] { return pc; }};
};

TEST_F(ControllerClockTest, ShowsThePcTimeUntilSet) {
    EXPECT_EQ(clock.now(), pc);
}

// The console writes minute, hour, day, month, year, second in turn.
TEST_F(ControllerClockTest, FieldWritesSetTheClockAndItRunsOn) {
    for (const auto& [field, value] : {std::pair{4, 5}, {3, 9}, {2, 16}, {1, 6}, {0, 2024}, {5, 0}})
        clock.setField(field, value);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2024, 6, 16), QTime(9, 5, 0)));
    pc = pc.addSecs(61);
    EXPECT_EQ(clock.now(), QDateTime(QDate(2024, 6, 16), QTime(9, 6, 1)));
}

TEST_F(ControllerClockTest, ImpossibleValuesAreIgnoredAndDaysClampToTheMonth) {
    for (const auto& [field, value] : {std::pair{3, 24}, {1, 13}, {1, 0}, {4, 60}, {5, -1}, {2, 32}})
        clock.setField(field, value);
    EXPECT_EQ(clock.now(), pc);
    clock.setField(1, 2); // 31 January becomes the last day of February
    EXPECT_EQ(clock.now().date(), QDate(2025, 2, 28));
}

} // namespace
} // namespace sim
