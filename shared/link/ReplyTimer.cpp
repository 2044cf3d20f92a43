/*
 * Times one request's wait by the link clock and feeds its outcomes into the caller's LinkPace.
 * answered snapshots phase and pace first, so that resume can undo a late copy.
 */
#include "ReplyTimer.h"

#include "LinkClock.h"

#include <algorithm>

namespace qvn {

void ReplyTimer::start(const LinkPace& pace, int floorMs) {
    phase_ = Phase::Running;
    startedAtMs_ = LinkClock::nowMs();
    setMs_ = pace.waitMs(floorMs);
}

bool ReplyTimer::runsOut(LinkPace& pace) {
    if (phase_ != Phase::Running || LinkClock::nowMs() - startedAtMs_ < setMs_)
        return false;
    phase_ = Phase::RanOut;
    pace.waitRanOut(setMs_);
    return true;
}

void ReplyTimer::answered(LinkPace& pace) {
    answered(pace, startedAtMs_);
}

void ReplyTimer::answered(LinkPace& pace, qint64 askedAtMs) {
    phaseBeforeAnswer_ = phase_;
    paceBeforeAnswer_ = pace;
    // An answer while Idle (already answered or stopped) teaches the pace nothing.
    if (phase_ != Phase::Idle)
        pace.answerTook(LinkClock::nowMs() - askedAtMs);
    phase_ = Phase::Idle;
}

void ReplyTimer::resume(LinkPace& pace) {
    // One undo only: the snapshot is cleared, so a second resume does nothing.
    if (phaseBeforeAnswer_ == Phase::Idle)
        return;
    phase_ = phaseBeforeAnswer_;
    pace = paceBeforeAnswer_;
    phaseBeforeAnswer_ = Phase::Idle;
}

int ReplyTimer::leftMs() const {
    if (phase_ != Phase::Running)
        return 0;
    return int(std::max<qint64>(0, setMs_ - (LinkClock::nowMs() - startedAtMs_)));
}

} // namespace qvn
