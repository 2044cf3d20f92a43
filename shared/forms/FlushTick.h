#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <vector>

// The moment a window brings its busiest controls up to date. A control that changes at every
// frame (a trace memo, an update log, a gauge) only notes the change and asks for the tick; the
// tick comes once, IntervalMs after the first request since the last one, and brings every
// control of the window up to date in one go, so the window repaints once per tick instead of
// once per frame, and the last change always shows. Reading a batched control through its own
// class (BatchedMemo, BatchedGauge) runs the tick first: a reader never finds the window behind.
// Tests call tick() instead of waiting.
namespace qvn {

class FlushTick {
public:
    static constexpr int IntervalMs = 50;

    explicit FlushTick(int intervalMs = IntervalMs);
    FlushTick(const FlushTick&) = delete;
    FlushTick& operator=(const FlushTick&) = delete;

    // A control of the window: bringUpToDate runs at every tick, in the order the controls were
    // added.
    void add(std::function<void()> bringUpToDate);
    // Something waits to be shown: the tick comes within the interval. A request while the tick
    // is due already leaves it where it is.
    void request();
    bool isDue() const { return timer.isActive(); }
    // The tick: every control shows what waits. The timer's handler.
    void tick();
    // The tick now, when something waits and the last tick is an interval or more ago. Called
    // at the end of an event that changed the window (a datagram handled): changes that come
    // one at a time (a status request and its reply every 500 ms) show in the repaint of that
    // event, without a wake-up of their own; changes that come faster still show once an
    // interval.
    void catchUp();

private:
    QTimer timer;
    QElapsedTimer sinceTick; // invalid before the first tick
    std::vector<std::function<void()>> controls;
};

} // namespace qvn
