#pragma once

#include "LinkPace.h"

// How long a request may wait for its answer, on a link that answers at its own pace (a radio
// serial link, a cellular TCP link, a WAN that holds datagrams). The wait runs from the moment
// the request is written, by the link clock: at least the floor its request gives (its own pace,
// or a fixed second), and longer where the link's pace calls for it. A timer's tick only looks
// whether it is over, so it may notice the end a little late, never early. What each answer took,
// and each wait that ran out, teaches the link's pace, which the caller keeps: one per link, so
// that every kind of request on it learns from the answers of all the others.
namespace qvn {

class ReplyTimer {
public:
    // A request is written now: its answer is awaited for floorMs, or longer where pace calls
    // for it.
    void start(const LinkPace& pace, int floorMs);
    // Looked at on a tick: true once, the first time it is looked at after its wait is over,
    // which teaches pace that the link may be slower.
    bool runsOut(LinkPace& pace);
    // The answer came (also after the wait ran out, while nothing was asked since): what it took
    // from the request's writing teaches pace. askedAtMs: the answer is to an earlier asking of
    // the same request, written then, and counts from there.
    void answered(LinkPace& pace);
    void answered(LinkPace& pace, qint64 askedAtMs);
    // The answer taken turned out not to be one (a late copy): the wait goes on as before it, and
    // pace forgets what the copy taught it.
    void resume(LinkPace& pace);
    // Nothing is awaited any more and nothing was learned (the link was closed).
    void stop() { phase_ = Phase::Idle; }

    // The answer is still awaited, and no tick has seen its wait end.
    bool running() const { return phase_ == Phase::Running; }
    // When the request was written, and the wait it was given.
    qint64 startedAtMs() const { return startedAtMs_; }
    int setMs() const { return setMs_; }
    // What is left of the wait now (0 once it is over or nothing waits).
    int leftMs() const;

private:
    enum class Phase {
        Idle,    // nothing awaited: never started, answered or stopped
        Running, // awaited
        RanOut,  // awaited, but a tick saw its wait end: an answer now still teaches the pace
    };

    Phase phase_ = Phase::Idle;
    qint64 startedAtMs_ = 0;
    int setMs_ = 0;
    // As before the last answer, for resume().
    Phase phaseBeforeAnswer_ = Phase::Idle;
    LinkPace paceBeforeAnswer_;
};

} // namespace qvn
