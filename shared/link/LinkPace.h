#pragma once

#include <QtGlobal>

// What a link's answers have taken lately, and so how long a request on it waits at least: twice
// the slowest answer lately, since a link's delay varies from one answer to the next. A slower
// answer raises it at once; quicker ones lower it a quarter at a time, since one quick answer on a
// link whose delay varies says little about the next. A wait that runs out doubles it, as its
// answer may still be on its way. It never grows beyond a bound: a controller that answers later
// than that is not waited for.
namespace qvn {

// No wait grows beyond this.
inline constexpr int MaxReplyWaitMs = 4000;

class LinkPace {
public:
    // The wait of a request whose own least wait is floorMs.
    int waitMs(int floorMs) const;
    // An answer came tookMs after its request was written.
    void answerTook(qint64 tookMs);
    // A wait of waitedMs ran out without its answer.
    void waitRanOut(int waitedMs);

    // What the link calls for lately (0: the floors alone).
    int linkMs() const { return linkMs_; }

private:
    int linkMs_ = 0;
};

} // namespace qvn
