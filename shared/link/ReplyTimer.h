#pragma once

// How long a request may wait for its answer, on a link that answers at its own pace (a radio
// serial link, a cellular TCP link, a WAN that holds datagrams). The time is counted in the
// scheduler's ticks, each standing for its interval, from when the request went out on a free link.
//
// The wait follows the link: at least the floor its request gives (its own pace, or a fixed
// second), and at least twice what the link's answers take lately. A slower answer raises that at
// once; quicker ones lower it a quarter at a time, since one quick answer on a link whose delay
// varies says little about the next. A wait that runs out doubles it. No wait grows beyond a
// bound: a controller that answers later than that is not waited for.
namespace qvn {

// No wait grows beyond this.
inline constexpr int MaxReplyWaitMs = 4000;

class ReplyTimer {
public:
    // A request went out: its answer is awaited from now, for floorMs or longer where the link
    // calls for it. tickMs is the scheduler's tick now.
    void start(int floorMs, int tickMs);
    // One tick of tickMs while the answer is awaited: true on the tick the wait runs out.
    bool tick(int tickMs);
    // The answer came: what it took tells the waits after it.
    void answered();
    // The answer taken turned out not to be one (a late copy): the wait goes on as before it.
    void resume();
    // Nothing is awaited any more and nothing was learned (the link was closed).
    void stop() { leftMs_ = 0; }

    // The answer is still awaited and may still come in time.
    bool running() const { return leftMs_ > 0; }
    // The wait as it was set, and what is left of it.
    int setMs() const { return setMs_; }
    int leftMs() const { return leftMs_; }
    // What the link calls for lately (0: the floors alone).
    int linkMs() const { return linkMs_; }

private:
    int leftMs_ = 0;
    int setMs_ = 0;
    int waitedMs_ = 0; // in whole ticks
    int tickMs_ = 0;   // the tick while it is awaited
    int linkMs_ = 0;
    // As before the last answer, for resume().
    int leftBeforeAnswer_ = 0;
    int linkBeforeAnswer_ = 0;
};

} // namespace qvn
