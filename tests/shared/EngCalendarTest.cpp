#include "shared/forms/EngCalendar.h"
#include "shared/platform/Clock.h"
#include "shared/text/MonthLength.h"

#include <QAbstractItemModel>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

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

    // Clicks the first (or the last) cell of the day rows that shows dayNumber.
    void clickDay(int dayNumber, bool fromTheEnd) {
        const int rows = grid->model()->rowCount();
        for (int i = 1; i < rows; ++i) {
            const int row = fromTheEnd ? rows - i : i;
            for (int column = 0; column < 7; ++column) {
                if (cellText(row, column) == QString::number(dayNumber)) {
                    const QRect cell = grid->visualRect(grid->model()->index(row, column));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                    return;
                }
            }
        }
        ADD_FAILURE() << "no cell shows " << dayNumber;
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
    clickDay(15, false);
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 15));

    clickDay(1, true); // 1 February, greyed in the last row
    EXPECT_EQ(calendar.selectedDate(), QDate(2024, 1, 15));
    EXPECT_EQ(calendar.monthShown(), 1);
    clickDay(31, false); // 31 December, greyed in the first row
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
