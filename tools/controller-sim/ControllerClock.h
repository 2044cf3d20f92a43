#pragma once

#include <QDateTime>

#include <functional>

namespace sim {

// The controller's own clock: it runs with the PC's, from wherever the console last set it.
// The console sets it one field at a time (register writes), so each write replaces one field
// of the time the clock shows at that moment.
class ControllerClock {
public:
    using Source = std::function<QDateTime()>;

    explicit ControllerClock(Source pcTime = [] { return QDateTime::currentDateTime(); });

    QDateTime now() const;
    // field 0 year, 1 month, 2 day, 3 hour, 4 minute, 5 second. A value the field cannot hold
    // is ignored; a day past the end of the month becomes its last day.
    void setField(int field, int value);

private:
    Source m_pcTime;
    qint64 m_offsetMs = 0;
};

} // namespace sim
