// The wait for an answer runs from the moment its request is written, by the link clock, and
// follows the link: its floor on a quick link, twice the slowest answer lately on a slow one,
// longer after a wait that ran out, never beyond the bound.
#include "shared/link/ReplyTimer.h"
#include "tests/support/ManualLinkClock.h"
#include "tests/support/QtPrinters.h"

#include <QList>

#include <gtest/gtest.h>

namespace qvn {
namespace {

class ReplyTimerTest : public ::testing::Test {
protected:
    // Ticks of tickMs, the first firstTickMs after the start, until the wait is seen over; the
    // time from the start to that tick, or -1 when it is not over after limitMs.
    qint64 runsOutAfter(int tickMs, int firstTickMs, int limitMs = 10000) {
        const qint64 started = clock.nowMs;
        clock.advance(firstTickMs);
        while (clock.nowMs - started <= limitMs) {
            if (timer.runsOut(pace))
                return clock.nowMs - started;
            clock.advance(tickMs);
        }
        return -1;
    }

    void answerAfter(int ms) {
        clock.advance(ms);
        ASSERT_FALSE(timer.runsOut(pace));
        timer.answered(pace);
    }

    test::ManualLinkClock clock;
    LinkPace pace;
    ReplyTimer timer;
};

// A request that leaves between two ticks keeps its whole wait: the tick after its end notices
// it, never one before, whatever the tick.
TEST_F(ReplyTimerTest, TheWaitRunsFromTheWritingWhateverTheTicks) {
    struct Case {
        int tickMs;
        int firstTickMs; // from the writing to the next tick
        qint64 noticedAfterMs;
    };
    for (const Case& c : {Case{200, 150, 1950}, Case{200, 1, 1801}, Case{200, 200, 1800}, Case{30, 29, 1829},
                          Case{300, 299, 1799 + 300}, Case{300, 300, 1800}}) {
        SCOPED_TRACE(testing::Message() << c.tickMs << " ms ticks, first " << c.firstTickMs);
        timer.start(pace, 1800);
        EXPECT_EQ(timer.setMs(), 1800);
        EXPECT_EQ(runsOutAfter(c.tickMs, c.firstTickMs), c.noticedAfterMs);
        EXPECT_FALSE(timer.running());
        EXPECT_FALSE(timer.runsOut(pace)) << "once only";
        pace = {};
    }
}

// An answer 100 ms inside the wait is the answer, although the ticks around it would have
// counted more of the wait than had passed.
TEST_F(ReplyTimerTest, AnAnswerInsideTheWaitIsTakenWhereverTheTicksFall) {
    timer.start(pace, 1800);
    clock.advance(150); // the first tick, 150 ms after the writing
    for (int tick = 0; tick < 7; ++tick) {
        ASSERT_FALSE(timer.runsOut(pace));
        clock.advance(200);
    }
    clock.advance(1700 - 1550); // the answer, between the ticks at 1550 and 1750 ms
    EXPECT_TRUE(timer.running());
    EXPECT_EQ(timer.leftMs(), 100);
    timer.answered(pace);
    EXPECT_EQ(pace.linkMs(), 3400);
}

TEST_F(ReplyTimerTest, SlowAnswersRaiseTheWaitAtOnceAndLowerItSlowly) {
    timer.start(pace, 3000);
    answerAfter(2000);
    EXPECT_EQ(pace.linkMs(), 4000);
    timer.start(pace, 1000);
    EXPECT_EQ(timer.setMs(), 4000);

    // Quick answers bring it back down a quarter at a time, to the floor at last.
    QList<int> waits;
    for (int answer = 0; answer < 8; ++answer) {
        timer.start(pace, 1000);
        waits << timer.setMs();
        answerAfter(10);
    }
    EXPECT_EQ(waits, (QList<int>{4000, 3000, 2250, 1688, 1266, 1000, 1000, 1000}));
}

TEST_F(ReplyTimerTest, WaitsThatRunOutGrowUpToTheBound) {
    QList<int> waits;
    for (int request = 0; request < 5; ++request) {
        timer.start(pace, 600);
        waits << timer.setMs();
        ASSERT_NE(runsOutAfter(200, 200), -1);
    }
    EXPECT_EQ(waits, (QList<int>{600, 1200, 2400, MaxReplyWaitMs, MaxReplyWaitMs}));
}

// An answer to an earlier asking of a request asked again counts from that asking: the pace
// learns what the link really takes, not what is left after the asking again.
TEST_F(ReplyTimerTest, AnAnswerToAnEarlierAskingCountsFromIt) {
    timer.start(pace, 900);
    const qint64 firstAsking = clock.nowMs;
    ASSERT_EQ(runsOutAfter(300, 300), 900);
    timer.start(pace, 900); // asked again: the wait learnt it may take longer
    EXPECT_EQ(timer.setMs(), 1800);
    clock.advance(2100); // the first asking's answer, 3 s after it
    timer.answered(pace, firstAsking);
    EXPECT_EQ(pace.linkMs(), MaxReplyWaitMs);

    // An answer seen after its wait ran out, before anything was asked again, still teaches.
    pace = {};
    timer.start(pace, 900);
    ASSERT_EQ(runsOutAfter(300, 300), 900);
    clock.advance(300);
    timer.answered(pace);
    EXPECT_EQ(pace.linkMs(), 2400);
}

// An answer that was taken and turned out to be a late copy: the wait goes on where it was, and
// what the copy took teaches nothing.
TEST_F(ReplyTimerTest, ResumeUndoesAnAnswerThatWasACopy) {
    timer.start(pace, 1000);
    answerAfter(200);
    const int learned = pace.linkMs();
    timer.start(pace, 1000);
    answerAfter(300);
    timer.resume(pace);
    EXPECT_TRUE(timer.running());
    EXPECT_EQ(timer.leftMs(), 700);
    EXPECT_EQ(pace.linkMs(), learned);
    EXPECT_EQ(runsOutAfter(100, 100), 700);
}

TEST_F(ReplyTimerTest, AStoppedWaitNeitherRunsOutNorTeaches) {
    timer.start(pace, 1000);
    timer.stop();
    clock.advance(5000);
    EXPECT_FALSE(timer.runsOut(pace));
    timer.answered(pace);
    EXPECT_EQ(pace.linkMs(), 0);
}

} // namespace
} // namespace qvn
