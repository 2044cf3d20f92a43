#pragma once

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

class QWidget;

// The moment a window brings its busiest controls up to date. A control that changes at every
// frame (a trace memo, an update log, a gauge) only notes the change and asks for the tick; the
// tick comes once, IntervalMs after the first request since the last one, and brings every
// control of the window up to date in one go, so the window repaints once per tick instead of
// once per frame, and the last change always shows. When the window repaints for another reason
// before that (a status reply fills its page), the tick comes then, in the same repaint. Reading
// a batched control through its own class (BatchedMemo, BatchedGauge) runs the tick first: a
// reader never finds the window behind. Tests call tick() instead of waiting.
namespace qvn {

class FlushTick : public QObject {
public:
    static constexpr int IntervalMs = 50;

    // window is the top-level window the controls are in; the tick goes with it.
    explicit FlushTick(QWidget& window, int intervalMs = IntervalMs);

    // A control of the window: bringUpToDate runs at every tick, in the order the controls were
    // added.
    void add(std::function<void()> bringUpToDate);
    // Something waits to be shown: the tick comes within IntervalMs. A request while the tick is
    // due already leaves it where it is.
    void request();
    bool isDue() const { return timer.isActive(); }
    // The tick: every control shows what waits. The timer's handler.
    void tick();

protected:
    // The window's repaint request: what waits goes into that repaint.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTimer timer;
    std::vector<std::function<void()>> controls;
};

} // namespace qvn
