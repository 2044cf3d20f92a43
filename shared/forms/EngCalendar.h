#pragma once

#include <QCalendarWidget>

// The month grid of the date settings: weeks start on Sunday, the header shows the letters
// S M T W T F S whatever the PC's language, and there is no navigation bar: the dialog's own
// year and month fields choose the month. Only days of the month shown can be chosen, so a
// click on a greyed day of the month before or after leaves the grid where it is.
namespace qvn {

class TEngCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TEngCalendar(const char* name, QWidget* parent = nullptr);

    // Shows the month of year and month with day chosen, all three at once, without signals.
    // A date that does not exist (31 June) is refused: false, and nothing changes.
    bool setDate(int year, int month, int day);

    int year() const { return selectedDate().year(); }
    int month() const { return selectedDate().month(); }
    int day() const { return selectedDate().day(); }
};

} // namespace qvn
