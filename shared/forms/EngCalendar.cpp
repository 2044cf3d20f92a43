#include "EngCalendar.h"

#include "shared/platform/Clock.h"
#include "shared/text/MonthLength.h"

#include <QPalette>
#include <QSignalBlocker>
#include <QTextCharFormat>

#include <algorithm>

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
    // The operator's pick of a day, by mouse (also of the day kept unmarked) or by keyboard;
    // the program's own changes emit nothing.
    for (auto picked : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(this, picked, this, [this] { setDayChosen(true); });
    connect(this, &QCalendarWidget::selectionChanged, this, [this] { setDayChosen(true); });
}

bool TEngCalendar::setDate(int y, int m, int d) {
    if (!QDate::isValid(y, m, d))
        return false;
    const QDate date(y, m, d);
    {
        const QSignalBlocker quiet(this);
        // The range first: the old one would refuse a date of another month.
        setDateRange(QDate(y, m, 1), QDate(y, m, date.daysInMonth()));
        setSelectedDate(date);
        setCurrentPage(y, m);
    }
    setDayChosen(true);
    return true;
}

bool TEngCalendar::showMonth(int y, int m) {
    if (!setDate(y, m, 1))
        return false;
    setDayChosen(false);
    return true;
}

bool TEngCalendar::moveToMonth(int y, int m) {
    if (!QDate::isValid(y, m, 1))
        return false;
    if (!dayChosen)
        return showMonth(y, m);
    return setDate(y, m, std::min(day(), MonthLength(y, m)));
}

void TEngCalendar::setDayChosen(bool chosen) {
    if (chosen == dayChosen)
        return;
    dayChosen = chosen;
    // The widget always keeps a date selected; with no day chosen it is drawn as any other day.
    QPalette unmarked;
    if (!chosen) {
        unmarked.setColor(QPalette::Highlight, palette().color(QPalette::Base));
        unmarked.setColor(QPalette::HighlightedText, palette().color(QPalette::Text));
    }
    setPalette(unmarked);
}

} // namespace qvn
