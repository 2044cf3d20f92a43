#include "FlushTick.h"

#include "shared/platform/Timers.h"

#include <QEvent>
#include <QWidget>

namespace qvn {

FlushTick::FlushTick(QWidget& window, int intervalMs) {
    timer.setSingleShot(true);
    timer.setInterval(intervalMs);
    connect(&timer, &QTimer::timeout, this, &FlushTick::tick);
    window.installEventFilter(this);
}

void FlushTick::add(std::function<void()> bringUpToDate) {
    controls.push_back(std::move(bringUpToDate));
}

void FlushTick::request() {
    EnableTimer(timer);
}

void FlushTick::tick() {
    DisableTimer(timer);
    for (const std::function<void()>& bringUpToDate : controls)
        bringUpToDate();
}

bool FlushTick::eventFilter(QObject* watched, QEvent* event) {
    // Qt asks the window to repaint what has changed: the controls that changed meanwhile join
    // that repaint instead of costing one of their own a little later.
    if (event->type() == QEvent::UpdateRequest && isDue())
        tick();
    return QObject::eventFilter(watched, event);
}

} // namespace qvn
