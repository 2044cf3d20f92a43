#pragma once

#include <QTimer>

// The forms were designed for timers whose "enable" and "set interval" leave a running timer
// alone. QTimer::start() and setInterval() restart it, which would keep a timer that is
// re-enabled more often than its interval from ever firing. Every timer goes through these.
namespace qvn {

inline void EnableTimer(QTimer& timer) {
    if (!timer.isActive())
        timer.start();
}

inline void DisableTimer(QTimer& timer) {
    timer.stop();
}

inline void SetTimerEnabled(QTimer& timer, bool enabled) {
    if (enabled)
        EnableTimer(timer);
    else
        DisableTimer(timer);
}

inline void SetTimerInterval(QTimer& timer, int milliseconds) {
    if (timer.interval() != milliseconds)
        timer.setInterval(milliseconds);
}

} // namespace qvn
