// The wait for an answer follows the link: its floor on a quick link, twice the slowest answer
// lately on a slow one, longer after a wait that ran out, never beyond the bound.
#include "shared/link/ReplyTimer.h"
#include "tests/support/QtPrinters.h"

#include <QList>

#include <gtest/gtest.h>

namespace qvn {
namespace {

// Ticks of tickMs until the wait runs out; -1 when it has not after limit ticks.
int ticksToRunOut(ReplyTimer& timer, int tickMs, int limit = 1000) {
    for (int tick = 1; tick <= limit; ++tick)
        if (timer.tick(tickMs))
            return tick;
    return -1;
}

// An answer after `ticks` ticks of tickMs.
void answerAfter(ReplyTimer& timer, int ticks, int tickMs) {
    for (int tick = 0; tick < ticks; ++tick)
        ASSERT_FALSE(timer.tick(tickMs));
    timer.answered();
}

TEST(ReplyTimerTest, QuickLinkWaitsItsFloor) {
    ReplyTimer timer;
    for (const int tickMs : {30, 200, 300}) {
        SCOPED_TRACE(tickMs);
        timer.start(900, tickMs);
        EXPECT_TRUE(timer.running());
        answerAfter(timer, 0, tickMs);
        EXPECT_FALSE(timer.running());
        timer.start(900, tickMs);
        EXPECT_EQ(timer.setMs(), 900);
        EXPECT_EQ(ticksToRunOut(timer, tickMs), (900 + tickMs - 1) / tickMs);
        timer = {};
    }
}

// The wait is time, not ticks: the same wait at a 30 ms tick as at a 300 ms tick.
TEST(ReplyTimerTest, SlowAnswersRaiseTheWaitAtOnceAndLowerItSlowly) {
    ReplyTimer timer;
    timer.start(3000, 100);
    answerAfter(timer, 19, 100); // took up to 2 s
    EXPECT_EQ(timer.linkMs(), 4000);
    timer.start(1000, 30);
    EXPECT_EQ(timer.setMs(), 4000);
    EXPECT_EQ(ticksToRunOut(timer, 30), (4000 + 29) / 30);

    // Quick answers bring it back down a quarter at a time, to the floor at last.
    QList<int> waits;
    for (int answer = 0; answer < 8; ++answer) {
        timer.start(1000, 100);
        waits << timer.setMs();
        answerAfter(timer, 0, 100);
    }
    EXPECT_EQ(waits, (QList<int>{4000, 3000, 2250, 1688, 1266, 1000, 1000, 1000}));
}

TEST(ReplyTimerTest, WaitsThatRunOutGrowUpToTheBound) {
    ReplyTimer timer;
    QList<int> waits;
    for (int request = 0; request < 5; ++request) {
        timer.start(600, 200);
        waits << timer.setMs();
        ASSERT_NE(ticksToRunOut(timer, 200), -1);
        EXPECT_FALSE(timer.running());
    }
    EXPECT_EQ(waits, (QList<int>{600, 1200, 2400, MaxReplyWaitMs, MaxReplyWaitMs}));
}

// An answer that was taken and turned out to be a late copy: the wait goes on where it was, and
// what the copy took teaches nothing.
TEST(ReplyTimerTest, ResumeUndoesAnAnswerThatWasACopy) {
    ReplyTimer timer;
    timer.start(1000, 100);
    answerAfter(timer, 2, 100);
    const int learned = timer.linkMs();
    timer.start(1000, 100);
    answerAfter(timer, 3, 100);
    timer.resume();
    EXPECT_TRUE(timer.running());
    EXPECT_EQ(timer.leftMs(), 700);
    EXPECT_EQ(timer.linkMs(), learned);
    EXPECT_EQ(ticksToRunOut(timer, 100), 7);
}

} // namespace
} // namespace qvn
