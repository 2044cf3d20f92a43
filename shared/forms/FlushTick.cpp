/*
 * Gathers the update callbacks of a window's batched controls and runs them together, either from
 * one single-shot timer or from catchUp once the last run is at least an interval old.
 */
#include "FlushTick.h"

#include "shared/platform/Timers.h"

namespace qvn {

FlushTick::FlushTick(int intervalMs) {
    timer.setSingleShot(true);
    timer.setInterval(intervalMs);
    QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
}

void FlushTick::add(std::function<void()> bringUpToDate) {
    controls.push_back(std::move(bringUpToDate));
}

void FlushTick::request() {
    EnableTimer(timer);
}

void FlushTick::tick() {
    DisableTimer(timer);
    sinceTick.start();
    for (const std::function<void()>& bringUpToDate : controls)
        bringUpToDate();
}

void FlushTick::catchUp() {
    // With the 50 ms default, a catchUp 30 ms after the last tick leaves the work to the timer,
    // and one 60 ms after runs the tick at once.
    if (isDue() && (!sinceTick.isValid() || sinceTick.hasExpired(timer.interval())))
        tick();
}

} // namespace qvn
