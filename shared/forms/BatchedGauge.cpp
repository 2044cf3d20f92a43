/*
 * Defers progress updates to the window's FlushTick: setValueAtTick keeps only the newest value
 * and requests a tick, flush shows it once, and value() forces a tick first.
 */
#include "BatchedGauge.h"

#include "FlushTick.h"

#include <QPointer>

namespace qvn {

BatchedGauge::BatchedGauge(FlushTick& tick, QWidget* parent) : QProgressBar(parent), tick(tick) {
    // The QPointer makes the callback do nothing once the gauge is gone.
    tick.add([gauge = QPointer<BatchedGauge>(this)] {
        if (gauge)
            gauge->flush();
    });
}

void BatchedGauge::setValueAtTick(int value) {
    waiting = value;
    tick.request();
}

void BatchedGauge::flush() {
    if (!waiting)
        return;
    QProgressBar::setValue(*waiting);
    waiting.reset();
}

int BatchedGauge::value() const {
    tick.tick();
    return QProgressBar::value();
}

} // namespace qvn
