#include "ReplyWait.h"

#include <algorithm>

namespace qvn {

namespace {
// The margin over what a reply took: a link's delay varies from one reply to the next.
constexpr int Margin = 2;
} // namespace

void ArmReplyWait(TcpReplyWait& wait, int transactionId, quint8 rectMode, int floorMs, int tickMs) {
    wait.setMs = std::max(floorMs, wait.linkMs);
    wait.leftMs = wait.setMs;
    wait.id = transactionId;
    wait.mode = rectMode;
    wait.waitedMs = 0;
    wait.tickMs = tickMs;
    wait.awaiting = true;
}

bool RunReplyWait(TcpReplyWait& wait, int tickMs) {
    if (wait.leftMs <= 0)
        return false;
    wait.waitedMs += tickMs;
    wait.leftMs -= tickMs;
    if (wait.leftMs > 0)
        return false;
    wait.leftMs = 0;
    // The reply may still be on its way: the next request waits longer.
    wait.linkMs = std::min(MaxReplyWaitMs, Margin * wait.setMs);
    return true;
}

void ReplyArrived(TcpReplyWait& wait, int transactionId) {
    if (wait.leftMs > 0 && transactionId == wait.id) {
        // The reply took at least the ticks counted and less than one more.
        wait.linkMs = std::min(MaxReplyWaitMs, Margin * (wait.waitedMs + wait.tickMs));
    }
    wait.leftMs = 0;
    wait.awaiting = false;
    wait.silentMs = 0;
}

} // namespace qvn
