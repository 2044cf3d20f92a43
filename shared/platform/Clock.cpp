/*
 * now() asks the source kept in a function-local static, and falls back to the system clock while
 * that source is empty.
 */
#include "Clock.h"

namespace qvn {

namespace {
Clock::Source& source() {
    static Clock::Source current;
    return current;
}
} // namespace

QDateTime Clock::now() {
    return source() ? source()() : QDateTime::currentDateTime();
}

void Clock::setSource(Source s) {
    source() = std::move(s);
}

} // namespace qvn
