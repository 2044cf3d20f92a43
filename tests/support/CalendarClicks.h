#pragma once

#include <QAbstractItemModel>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

// Clicks on a calendar's day cells as the operator does. The grid's row 0 holds the day letters,
// rows 1 to 6 the days, greyed days of the neighbouring months included.
namespace qvn::test {

// Clicks the first (or, fromTheEnd, the last) cell of the day rows that shows dayNumber.
inline void ClickCalendarCell(QCalendarWidget& calendar, int dayNumber, bool fromTheEnd) {
    auto* grid = calendar.findChild<QTableView*>();
    ASSERT_NE(grid, nullptr);
    // A window just shown lays out its grid on the next pass of the event loop.
    QCoreApplication::sendPostedEvents();
    const QAbstractItemModel* model = grid->model();
    const int rows = model->rowCount();
    for (int i = 1; i < rows; ++i) {
        const int row = fromTheEnd ? rows - i : i;
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex cell = model->index(row, column);
            if (model->data(cell).toString() == QString::number(dayNumber)) {
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
                return;
            }
        }
    }
    ADD_FAILURE() << "no cell shows " << dayNumber;
}

// Clicks day of the month shown. The greyed days before it are 22 or more, those after it 14 or
// less, so a day's own cell is its first from the top below 15 and its first from the bottom above.
inline void ClickCalendarDay(QCalendarWidget& calendar, int day) {
    ClickCalendarCell(calendar, day, day >= 15);
}

} // namespace qvn::test
