#include "StatusAnswers.h"

#include "shared/link/LinkClock.h"

namespace qvn::udp {

namespace {

// Requests written longer ago than the longest wait: their replies were lost, or come later than
// anything waits for.
void dropRequestsPastWaiting(QList<qint64>& writtenAtMs, qint64 now) {
    while (!writtenAtMs.isEmpty() && now - writtenAtMs.first() > MaxReplyWaitMs)
        writtenAtMs.removeFirst();
}

} // namespace

void StatusRequestWritten(UdpMainState& state) {
    const qint64 now = LinkClock::nowMs();
    dropRequestsPastWaiting(state.StatusRequestsOnLink, now);
    state.StatusRequestsOnLink.append(now);
}

void StatusReplyCame(UdpMainState& state) {
    const qint64 now = LinkClock::nowMs();
    dropRequestsPastWaiting(state.StatusRequestsOnLink, now);
    if (state.StatusRequestsOnLink.isEmpty())
        return; // a reply nobody waits for any more teaches nothing
    state.Pace.answerTook(now - state.StatusRequestsOnLink.takeFirst());
}

void ForgetStatusRequests(UdpMainState& state) {
    state.StatusRequestsOnLink.clear();
}

} // namespace qvn::udp
