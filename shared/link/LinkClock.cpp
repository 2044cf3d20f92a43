/*
 * Gives nowMs from a replaceable function held in a function-local static, and from steady_clock
 * milliseconds while that function is empty.
 */
#include "LinkClock.h"

#include <chrono>
#include <utility>

namespace qvn {

namespace {

LinkClock::Source& replacement() {
    static LinkClock::Source source;
    return source;
}

} // namespace

qint64 LinkClock::nowMs() {
    if (const Source& source = replacement())
        return source();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void LinkClock::setSource(Source source) {
    replacement() = std::move(source);
}

} // namespace qvn
