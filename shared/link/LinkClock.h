#pragma once

#include <QtGlobal>

#include <functional>

// The time every wait on a link is measured by: milliseconds of a monotonic clock, which a change
// of the PC's date and time never moves. A wait runs from the moment its request is written; the
// timers' ticks only look whether it is over, so a request that leaves between two ticks keeps
// its whole wait.
namespace qvn {

class LinkClock {
public:
    using Source = std::function<qint64()>;

    static qint64 nowMs();
    // Replaces the source of nowMs() (tests move time by hand); an empty source restores the
    // monotonic clock.
    static void setSource(Source source);
};

} // namespace qvn
