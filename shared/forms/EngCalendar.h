#pragma once

#include <QCalendarWidget>

// The month grid of the date settings: weeks start on Sunday, the header shows the letters
// S M T W T F S whatever the PC's language, and there is no navigation bar: the dialog's own
// year and month fields choose the month. Only days of the month shown can be chosen, so a
// click on a greyed day of the month before or after leaves the grid where it is.
//
// A month may also be shown with no day chosen (a stored date the month cannot show, such as
// 29 February of a common year): no day is marked and day() is 0 until the operator picks one.
namespace qvn {

class TEngCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TEngCalendar(const char* name, QWidget* parent = nullptr);

    // Shows the month of year and month with day chosen, all three at once, without signals.
    // A date that does not exist (31 June) is refused: false, and nothing changes.
    bool setDate(int year, int month, int day);
    // Shows the month of year and month with no day chosen. False, and nothing changes, for a
    // month that does not exist.
    bool showMonth(int year, int month);
    // Goes to the month of year and month keeping the day chosen, cut to that month's length
    // (31 January to February 2024 chooses the 29th); with no day chosen, none is.
    bool moveToMonth(int year, int month);

    // The month shown.
    int year() const { return yearShown(); }
    int month() const { return monthShown(); }
    // The day chosen, 0 when none is.
    int day() const { return dayChosen ? selectedDate().day() : 0; }

private:
    void setDayChosen(bool chosen);

    bool dayChosen = true;
};

} // namespace qvn
