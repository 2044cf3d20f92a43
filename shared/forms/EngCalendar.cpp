#include "EngCalendar.h"

#include "shared/platform/Clock.h"

#include <QSignalBlocker>
#include <QTextCharFormat>

namespace qvn {

TEngCalendar::TEngCalendar(const char* name, QWidget* parent) : QCalendarWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    // The single-letter names come from the locale: English gives S M T W T F S.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setFirstDayOfWeek(Qt::Sunday);
    setHorizontalHeaderFormat(QCalendarWidget::SingleLetterDayNames);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setNavigationBarVisible(false);
    // Weekends are drawn like every other day.
    setWeekdayTextFormat(Qt::Saturday, QTextCharFormat());
    setWeekdayTextFormat(Qt::Sunday, QTextCharFormat());
    const QDate today = Clock::now().date();
    setDate(today.year(), today.month(), today.day());
}

bool TEngCalendar::setDate(int y, int m, int d) {
    if (!QDate::isValid(y, m, d))
        return false;
    const QDate date(y, m, d);
    const QSignalBlocker quiet(this);
    // The range first: the old one would refuse a date of another month.
    setDateRange(QDate(y, m, 1), QDate(y, m, date.daysInMonth()));
    setSelectedDate(date);
    setCurrentPage(y, m);
    return true;
}

} // namespace qvn
