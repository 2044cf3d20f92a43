#pragma once

#include "shared/link/LinkClock.h"

// The link clock moved by hand for the lifetime of a scope: waits on the link are over only when a
// test says that the time has passed.
namespace qvn::test {

class ManualLinkClock {
public:
    ManualLinkClock() {
        LinkClock::setSource([this] { return nowMs; });
    }
    ~ManualLinkClock() { LinkClock::setSource({}); }
    ManualLinkClock(const ManualLinkClock&) = delete;
    ManualLinkClock& operator=(const ManualLinkClock&) = delete;

    void advance(qint64 ms) { nowMs += ms; }

    qint64 nowMs = 1'000'000;
};

} // namespace qvn::test
