#pragma once

#include <QDateTime>

#include <functional>

// The PC's current date and time, replaceable so that tests can fix it.
namespace qvn {

class Clock {
public:
    using Source = std::function<QDateTime()>;

    static QDateTime now();
    // Replaces the source of now(); an empty source restores the system clock.
    static void setSource(Source source);
};

// Fixes Clock::now() for the lifetime of a scope.
class ScopedClock {
public:
    explicit ScopedClock(const QDateTime& fixed) {
        Clock::setSource([fixed] { return fixed; });
    }
    ~ScopedClock() { Clock::setSource({}); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace qvn
