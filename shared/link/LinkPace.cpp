#include "LinkPace.h"

#include <algorithm>

namespace qvn {

namespace {
// The margin over what an answer took.
constexpr int Margin = 2;
// Quicker answers lower what the link calls for by this part at a time.
constexpr int FallDivisor = 4;
} // namespace

int LinkPace::waitMs(int floorMs) const {
    return std::max(floorMs, linkMs_);
}

void LinkPace::answerTook(qint64 tookMs) {
    const qint64 called =
        std::max<qint64>(Margin * std::max<qint64>(0, tookMs), linkMs_ - linkMs_ / FallDivisor);
    linkMs_ = int(std::min<qint64>(MaxReplyWaitMs, called));
}

void LinkPace::waitRanOut(int waitedMs) {
    linkMs_ = std::min(MaxReplyWaitMs, Margin * std::max(waitedMs, linkMs_));
}

} // namespace qvn
