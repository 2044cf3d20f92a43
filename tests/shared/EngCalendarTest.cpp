#include "shared/forms/EngCalendar.h"
#include "shared/platform/Clock.h"
#include "shared/text/MonthLength.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "tests/support/CalendarClicks.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

// The calendar shown on its own, with its grid: row 0 holds the day letters, rows 1 to 6 the
// days, greyed days of the neighbouring months included.
class EngCalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        calendar.resize(320, 240);
        calendar.show();
        ASSERT_NE(grid, nullptr);
    }

    QString cellText(int row, int column) const {
        return grid->model()->data(grid->model()->index(row, column)).toString();
    }

    void clickDay(int dayNumber) { test::ClickCalendarDay(calendar, dayNumber); }
    void clickGreyedDay(int dayNumber, bool fromTheEnd) {
        test::ClickCalendarCell(calendar, dayNumber, fromTheEnd);
    }

    ScopedClock clock{QDateTime(QDate(2024, 1, 31), QTime(9, 0))};
    TEngCalendar calendar{"EngCalendar1"};
    QTableView* grid = calendar.findChild<QTableView*>();
};

TEST_F(EngCalendarTest, WeeksStartOnSundayUnderEnglishLetters) {
    QStringList header;
    for (int column = 0; column < 7; ++column)
        header << cellText(0, column);
    EXPECT_EQ(header, (QStringList{"S", "M", "T", "W", "T", "F", "S"}));
    // January 2024 begins on a Monday: the first day row starts with Sunday 31 December.
    EXPECT_EQ(cellText(1, 0), QStringLiteral("31"));
    EXPECT_EQ(cellText(1, 1), QStringLiteral("1"));
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 31));
}

// The letters do not follow the desktop's language.
TEST(EngCalendar, LettersStayEnglishInAKoreanLocale) {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Korean, QLocale::SouthKorea));
    TEngCalendar calendar("EngCalendar1");
    QLocale::setDefault(saved);
    const QAbstractItemModel* model = calendar.findChild<QTableView*>()->model();
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), QStringLiteral("S"));
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), QStringLiteral("M"));
    EXPECT_EQ(calendar.firstDayOfWeek(), Qt::Sunday);
}

TEST_F(EngCalendarTest, AClickOnAGreyedDayLeavesTheMonth) {
    // Control: a day of the month shown is chosen by a click.
    clickDay(15);
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 15));

    clickGreyedDay(1, true); // 1 February, greyed in the last row
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 15));
    EXPECT_EQ(calendar.monthShown(), 1);
    clickGreyedDay(31, false); // 31 December, greyed in the first row
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 15));
    EXPECT_EQ(calendar.yearShown(), 2024);
}

TEST_F(EngCalendarTest, SetsYearMonthAndDayTogetherOrNotAtAll) {
    QSignalSpy selection(&calendar, &QCalendarWidget::selectionChanged);
    struct Case {
        int year, month, day;
        bool taken;
        QDate shown;
    };
    for (const Case& c : {
             Case{2024, 2, 29, true, QDate(2024, 2, 29)}, // out of 31 January: no day 31 in between
             Case{2025, 6, 31, false, QDate(2024, 2, 29)},
             Case{2025, 2, 29, false, QDate(2024, 2, 29)},
             Case{2025, 6, 30, true, QDate(2025, 6, 30)},
             Case{2025, 13, 1, false, QDate(2025, 6, 30)},
             Case{2025, 6, 0, false, QDate(2025, 6, 30)},
         }) {
        SCOPED_TRACE(QStringLiteral("%1-%2-%3").arg(c.year).arg(c.month).arg(c.day).toStdString());
        EXPECT_EQ(calendar.setDate(c.year, c.month, c.day), c.taken);
        EXPECT_EQ(calendar.selectedDate(), c.shown);
        EXPECT_EQ(calendar.monthShown(), c.shown.month());
        EXPECT_EQ(calendar.yearShown(), c.shown.year());
        EXPECT_EQ(calendar.minimumDate(), QDate(c.shown.year(), c.shown.month(), 1));
        EXPECT_EQ(calendar.maximumDate(), QDate(c.shown.year(), c.shown.month(), c.shown.daysInMonth()));
    }
    // Only the operator's choices are announced.
    EXPECT_EQ(selection.count(), 0);
}

// A month shown with no day chosen marks none and reads day 0, until the operator picks one by
// mouse (the first of the month, which the widget keeps selected, included) or by keyboard.
TEST_F(EngCalendarTest, AMonthWithNoDayChosenWaitsForTheOperatorsPick) {
    const QColor marked = calendar.palette().color(QPalette::Highlight);
    QSignalSpy selection(&calendar, &QCalendarWidget::selectionChanged);
    struct Case {
        const char* pick;
        std::function<void()> act;
        int day;
    };
    const Case cases[] = {
        {"a click on the 14th", [this] { clickDay(14); }, 14},
        {"a click on the 1st", [this] { clickDay(1); }, 1},
        {"the right arrow key", [this] { QTest::keyClick(grid, Qt::Key_Right); }, 2},
        {"the program's own date", [this] { calendar.setDate(2025, 2, 20); }, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pick);
        ASSERT_TRUE(calendar.showMonth(2025, 2));
        EXPECT_EQ(calendar.year(), 2025);
        EXPECT_EQ(calendar.month(), 2);
        EXPECT_EQ(calendar.day(), 0);
        EXPECT_EQ(calendar.palette().color(QPalette::Highlight), calendar.palette().color(QPalette::Base))
            << "no day is marked";
        c.act();
        EXPECT_EQ(calendar.day(), c.day);
        EXPECT_EQ(calendar.selectedDate(), QDate(2025, 2, c.day));
        EXPECT_EQ(calendar.palette().color(QPalette::Highlight), marked);
    }
    EXPECT_FALSE(calendar.showMonth(2025, 13));
    EXPECT_EQ(calendar.day(), 20) << "a month that does not exist changes nothing";
    EXPECT_EQ(selection.count(), 2) << "the click on the 14th and the arrow key";
}

// A move to another month keeps the day chosen, cut to that month's length, or keeps none.
TEST_F(EngCalendarTest, AMoveToAnotherMonthKeepsTheDayOrNone) {
    ASSERT_TRUE(calendar.setDate(2024, 1, 31));
    EXPECT_TRUE(calendar.moveToMonth(2024, 2));
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 2, 29));
    EXPECT_TRUE(calendar.moveToMonth(2025, 2));
    EXPECT_EQ(calendar.selectedDate(), QDate(2025, 2, 28));
    EXPECT_FALSE(calendar.moveToMonth(2025, 0));
    EXPECT_EQ(calendar.selectedDate(), QDate(2025, 2, 28));

    ASSERT_TRUE(calendar.showMonth(2025, 3));
    EXPECT_TRUE(calendar.moveToMonth(2024, 4));
    EXPECT_EQ(calendar.year(), 2024);
    EXPECT_EQ(calendar.month(), 4);
    EXPECT_EQ(calendar.day(), 0);
    EXPECT_EQ(calendar.minimumDate(), QDate(2024, 4, 1));
    EXPECT_EQ(calendar.maximumDate(), QDate(2024, 4, 30));
}

TEST(MonthLength, GregorianMonthsAndLeapYears) {
    struct Case {
        int year, month, days;
        bool leap;
    };
    for (const Case& c : {
             Case{1900, 2, 28, false},
             Case{2000, 2, 29, true},
             Case{2024, 2, 29, true},
             Case{2025, 2, 28, false},
             Case{2100, 2, 28, false},
             Case{2025, 1, 31, false},
             Case{2024, 4, 30, true},
             Case{2025, 6, 30, false},
             Case{2025, 7, 31, false},
             Case{2025, 9, 30, false},
             Case{2025, 11, 30, false},
             Case{2025, 12, 31, false},
             Case{2025, 0, 0, false},
             Case{2025, 13, 0, false},
         }) {
        EXPECT_EQ(MonthLength(c.year, c.month), c.days) << c.year << "-" << c.month;
        EXPECT_EQ(LeapYearTest(c.year), c.leap) << c.year;
    }
}

} // namespace
} // namespace qvn
