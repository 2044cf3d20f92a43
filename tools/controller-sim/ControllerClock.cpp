/*
 * Keeps the controller's time as a millisecond offset from a PC time source. Changing one date or
 * time field rebuilds the shown time with the new field and recomputes the offset from it.
 */
#include "ControllerClock.h"

#include <algorithm>
#include <array>

namespace sim {

ControllerClock::ControllerClock(Source pcTime) : m_pcTime(std::move(pcTime)) {}

QDateTime ControllerClock::now() const {
    return m_pcTime().addMSecs(m_offsetMs);
}

void ControllerClock::setField(int field, int value) {
    const QDateTime shown = now();
    std::array<int, 6> f{shown.date().year(), shown.date().month(),  shown.date().day(),
                         shown.time().hour(), shown.time().minute(), shown.time().second()};
    static constexpr std::array<std::pair<int, int>, 6> limits{
        {{1, 9999}, {1, 12}, {1, 31}, {0, 23}, {0, 59}, {0, 59}}};
    if (field < 0 || field >= 6 || value < limits[size_t(field)].first ||
        value > limits[size_t(field)].second)
        return;
    f[size_t(field)] = value;
    // The day is clamped to the new month: 31 January with the month set to 2 in 2025 becomes 28
    // February.
    const int day = std::min(f[2], QDate(f[0], f[1], 1).daysInMonth());
    // The milliseconds are carried over from the shown time.
    const QDateTime set(QDate(f[0], f[1], day), QTime(f[3], f[4], f[5], shown.time().msec()));
    m_offsetMs = m_pcTime().msecsTo(set);
}

} // namespace sim
