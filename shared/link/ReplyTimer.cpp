#include "ReplyTimer.h"

#include <algorithm>

namespace qvn {

namespace {
// The margin over what an answer took: a link's delay varies from one answer to the next.
constexpr int Margin = 2;
// Quicker answers lower what the link calls for by this part at a time.
constexpr int FallDivisor = 4;
} // namespace

void ReplyTimer::start(int floorMs, int tickMs) {
    setMs_ = std::max(floorMs, linkMs_);
    leftMs_ = setMs_;
    waitedMs_ = 0;
    tickMs_ = std::max(1, tickMs);
}

bool ReplyTimer::tick(int tickMs) {
    if (leftMs_ <= 0)
        return false;
    tickMs_ = std::max(1, tickMs);
    waitedMs_ += tickMs_;
    leftMs_ -= tickMs_;
    if (leftMs_ > 0)
        return false;
    leftMs_ = 0;
    // The answer may still be on its way: the next request waits longer.
    linkMs_ = std::min(MaxReplyWaitMs, Margin * setMs_);
    return true;
}

void ReplyTimer::answered() {
    leftBeforeAnswer_ = leftMs_;
    linkBeforeAnswer_ = linkMs_;
    if (leftMs_ > 0) {
        // The answer took at least the ticks counted and less than one more.
        const int took = waitedMs_ + tickMs_;
        linkMs_ = std::min(MaxReplyWaitMs, std::max(Margin * took, linkMs_ - linkMs_ / FallDivisor));
    }
    leftMs_ = 0;
}

void ReplyTimer::resume() {
    leftMs_ = leftBeforeAnswer_;
    linkMs_ = linkBeforeAnswer_;
}

} // namespace qvn
