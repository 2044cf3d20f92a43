#include "console/core/RequestScheduler.h"
#include "RecordingHost.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

class RequestSchedulerTest : public ::testing::Test {
protected:
    RequestSchedulerTest() {
        SetTraceSink([this](const QByteArray& line) { traces << QString::fromLatin1(line); });
    }
    ~RequestSchedulerTest() override { SetTraceSink({}); }

    // Runs n ticks and returns the calls of each, "-" for a tick that asked nothing.
    QStringList ticks(int n) {
        QStringList perTick;
        for (int i = 0; i < n; ++i) {
            scheduler.tick();
            const QStringList calls = host.take();
            perTick << (calls.isEmpty() ? QStringLiteral("-") : calls.join(QStringLiteral("; ")));
        }
        return perTick;
    }

    MainState state;
    test::RecordingHost host{state};
    RequestScheduler scheduler{state, host};
    QStringList traces;
};

TEST_F(RequestSchedulerTest, FirstDueTurnRunsTheConnectSequenceAndTraces) {
    EXPECT_EQ(ticks(1), QStringList{"SendCommand 64 1 1 255"});
    EXPECT_EQ(traces, QStringList{"RectMode >>  [ 03 ]"});
}

// A request is due every third tick, answered or not; a reply in between does not shorten it.
TEST_F(RequestSchedulerTest, SameRequestIsRepeatedEveryThirdTick) {
    EXPECT_EQ(ticks(7), (QStringList{"SendCommand 64 1 1 255", "-", "-", "SendCommand 64 1 1 255", "-", "-",
                                     "SendCommand 64 1 1 255"}));
    EXPECT_EQ(traces.size(), 3);

    state.RectMode = rect_mode::DryContacts; // a reply arrived after the last turn
    state.ReadBlockIndex = 6;
    state.ConfigRecordNo = 2;
    EXPECT_EQ(ticks(3), (QStringList{"-", "-", "SendCommand 64 1 6 2"}));
}

TEST_F(RequestSchedulerTest, EachStateSendsItsRequest) {
    struct Case {
        quint8 mode;
        const char* expected;
    };
    state.ConfigRecordNo = 4;
    state.ReadBlockIndex = 6;
    state.HistoryKind = 2;
    state.HistoryTotal = 10;
    state.HistoryIndex = 3;
    state.ReplyFunction = 0x44; // a stray reply must not change the history request's function
    for (const Case& c :
         {Case{rect_mode::DryContacts, "SendCommand 64 1 6 4"},
          Case{rect_mode::NetworkSettings, "SendCommand 47 1 255 255"},
          Case{rect_mode::RectifierTable, "SendCommand 44 1 255 255"},
          Case{rect_mode::HistoryFirstRecord, "SendBlockCommand 1 41 2 2 7"},
          Case{rect_mode::HistoryNextRecord, "SendBlockCommand 1 41 2 2 7"}, Case{21, "-"}, Case{255, "-"}}) {
        state.RectMode = c.mode;
        state.SendNow = 1;
        EXPECT_EQ(ticks(1), QStringList{c.expected}) << int(c.mode);
    }
}

TEST_F(RequestSchedulerTest, PausedStatesTraceOnceAndThenWait) {
    for (quint8 mode : {rect_mode::DialogOwnsLink, rect_mode::HistoryClear}) {
        state.RectMode = mode;
        state.SendNow = 1;
        traces.clear();
        EXPECT_EQ(ticks(10), QStringList(10, QStringLiteral("-")));
        EXPECT_EQ(traces.size(), 1) << int(mode);
        EXPECT_EQ(state.SendNow, 0);
    }
    EXPECT_EQ(traces.last(), QStringLiteral("RectMode >>  [ 17 ]"));
}

// The count request goes out on every second due turn, so every sixth tick without a reply;
// the turns counted survive a download broken off.
// A write batch holds the link to its end: a window that set a sending state meanwhile (a poll, the
// rectifier table) gets its turn once the batch is over, not between its writes.
TEST_F(RequestSchedulerTest, NothingGoesOutWhileABatchIsOnTheLink) {
    state.RectMode = rect_mode::Poll;
    state.ReadBlockIndex = 0;
    state.RegWriteQueue.running = true;
    EXPECT_EQ(ticks(6), QStringList(6, QStringLiteral("-")));
    EXPECT_TRUE(traces.isEmpty());
    state.RegWriteQueue.running = false;
    EXPECT_EQ(ticks(1), QStringList{"interval 200; hideGauge; ReadPara 0001 007F"});
}

TEST_F(RequestSchedulerTest, HistoryCountRequestOnEverySecondDueTurn) {
    state.RectMode = rect_mode::HistoryCount;
    state.HistoryKind = 1;
    EXPECT_EQ(ticks(7), (QStringList{"-", "-", "-", "SendBlockCommand 1 41 1 1 0", "-", "-", "-"}));
    EXPECT_EQ(scheduler.CountRequestTurns, 1);

    state.RectMode = rect_mode::Poll; // the window was closed after one more due turn
    state.RectMode = rect_mode::HistoryCount;
    state.SendNow = 1;
    EXPECT_EQ(ticks(1), QStringList{"SendBlockCommand 1 41 1 1 0"});
}

TEST_F(RequestSchedulerTest, PollingIntervalByLinkAndAlarmTest) {
    struct Case {
        quint8 connMode;
        int alarmTest;
        const char* interval;
    };
    state.RectMode = rect_mode::Poll;
    state.ReadBlockIndex = 0;
    for (const Case& c : {Case{ConnSerial, 0, "interval 200"}, Case{ConnSerial, 1, "interval 400"},
                          Case{ConnTcp, 0, "interval 300"}, Case{ConnTcp, 1, "interval 300"},
                          Case{ConnChoosing, 0, "interval 300"}}) {
        state.ConnMode = c.connMode;
        state.AlarmTestMode = c.alarmTest;
        state.ReplyWait = {}; // the last poll was answered
        state.SendNow = 1;
        state.ProgressStep = 5;
        EXPECT_EQ(ticks(1), QStringList{QStringLiteral("%1; hideGauge; ReadPara 0001 007F").arg(c.interval)});
        EXPECT_EQ(state.ProgressStep, 0);
    }
    state.ReadBlockIndex = 1;
    state.ReplyWait = {};
    state.SendNow = 1;
    EXPECT_EQ(ticks(1), QStringList{"interval 300; hideGauge; ReadPara 1001 0033"});
}

TEST_F(RequestSchedulerTest, DialogReadStartsFastOnEitherLink) {
    for (quint8 connMode : {ConnSerial, ConnTcp}) {
        state.ConnMode = connMode;
        state.ConfigRecordNo = 3;
        scheduler.StartDialogRead(rect_mode::DryContacts);
        EXPECT_EQ(host.take(),
                  (QStringList{"enableScheduler", connMode == ConnSerial ? "interval 40" : "interval 20"}))
            << int(connMode);
        EXPECT_EQ(state.RectMode, rect_mode::DryContacts);
        EXPECT_EQ(state.SendNow, 1);
        EXPECT_EQ(state.DialogRefresh, 1);
        EXPECT_EQ(state.ConfigRecordNo, 0);
    }
}

// A re-read broken off leaves ReadBlockIndex on a record sub-operation: polling must end the
// re-read and read the first block, never past the two blocks.
TEST_F(RequestSchedulerTest, PollAfterABrokenOffReReadEndsItAndReadsBlockZero) {
    state.RectMode = rect_mode::Poll;
    state.ReadBlockIndex = 6;
    state.DialogRefresh = 1;
    EXPECT_EQ(ticks(1), QStringList{"interval 200; hideGauge; endDialogRead; ReadPara 0001 007F"});
    EXPECT_EQ(state.ReadBlockIndex, 0);
    EXPECT_EQ(state.DialogRefresh, 0);

    state.ReadBlockIndex = 2; // the rectifier window's index, no re-read running
    state.SendNow = 1;
    EXPECT_EQ(ticks(1), QStringList{"interval 200; hideGauge; ReadPara 0001 007F"});
}

// On TCP a reply is taken only for the last transaction id: a request of the connect sequence (or
// any other request but a poll) is not asked again while its reply can still come, or a
// controller slower than three ticks would never be answered. The reply, or a second without one,
// lets the next turn go.
class TcpReplyWaitTest : public RequestSchedulerTest {
protected:
    TcpReplyWaitTest() {
        state.ConnMode = ConnTcp;
        host.interval = 20;
    }

    // The reply to the last request, as the TCP receiver hands it over.
    void replyComes() { ReplyArrived(state.ReplyWait, state.TransactionId); }

    const QString controllerInfo = QStringLiteral("SendCommand 64 1 1 255");
    const QStringList quietTicks(int n) const { return QStringList(n, QStringLiteral("-")); }
};

TEST_F(TcpReplyWaitTest, SequenceRequestWaitsForItsReplyAndTheNextGoesOnTheFollowingTick) {
    EXPECT_EQ(ticks(1), QStringList{controllerInfo});
    EXPECT_EQ(ticks(20), quietTicks(20)) << "a slow reply is waited for, not asked again";
    replyComes();
    state.RectMode = rect_mode::DryContacts; // what the dispatcher makes of it
    state.ReadBlockIndex = 6;
    state.ConfigRecordNo = 1;
    EXPECT_EQ(ticks(1), QStringList{"SendCommand 64 1 6 1"});
    EXPECT_EQ(traces.size(), 2) << "no due turn while the reply was awaited";
}

TEST_F(TcpReplyWaitTest, QuickReplyKeepsTheThreeTickCadence) {
    EXPECT_EQ(ticks(2), (QStringList{controllerInfo, "-"}));
    replyComes(); // a reply the dispatcher does not move on from (another record, say)
    EXPECT_EQ(ticks(4), (QStringList{"-", controllerInfo, "-", "-"}));
}

TEST_F(TcpReplyWaitTest, NoReplyWithinASecondAsksAgain) {
    for (const int interval : {20, 30, 300}) {
        SCOPED_TRACE(interval);
        host.interval = interval;
        state.SendNow = 1;
        state.ReplyWait = {};
        ASSERT_EQ(ticks(1), QStringList{controllerInfo});
        const int ticksInASecond = (TcpReplyWaitMs + interval - 1) / interval;
        EXPECT_EQ(ticks(ticksInASecond - 1), quietTicks(ticksInASecond - 1));
        EXPECT_EQ(ticks(1), QStringList{controllerInfo});
        EXPECT_TRUE(traces.contains("No reply within 1000 ms: the request is asked again"));
        EXPECT_EQ(ticks(3), quietTicks(3)) << "and waits again";
        traces.clear();
    }
}

// A poll waits too, but only as long as its cadence: unanswered, it goes again on the third tick.
TEST_F(TcpReplyWaitTest, EveryRequestButAPollWaitsLongerThanItsCadence) {
    struct Case {
        quint8 mode;
        bool waits;
    };
    state.HistoryKind = 1;
    state.HistoryTotal = 3;
    state.HistoryIndex = 1;
    state.ReadBlockIndex = 0;
    for (const Case& c : {Case{rect_mode::ControllerInfo, true}, Case{rect_mode::DryContacts, true},
                          Case{rect_mode::NetworkSettings, true}, Case{rect_mode::RectifierTable, true},
                          Case{rect_mode::HistoryFirstRecord, true}, Case{rect_mode::HistoryNextRecord, true},
                          Case{rect_mode::Poll, false}}) {
        SCOPED_TRACE(int(c.mode));
        state.RectMode = c.mode;
        state.SendNow = 1;
        state.ReplyWait = {};
        ASSERT_NE(ticks(1), QStringList{"-"});
        host.take();
        const QStringList next = ticks(3);
        EXPECT_EQ(next.last() == QStringLiteral("-"), c.waits)
            << next.join(QStringLiteral(" | ")).toStdString();
    }
}

// The count request goes out on every second due turn; only the turn that sends it waits.
TEST_F(TcpReplyWaitTest, HistoryCountWaitsOnlyAfterItsRequest) {
    state.RectMode = rect_mode::HistoryCount;
    state.HistoryKind = 1;
    EXPECT_EQ(ticks(4), (QStringList{"-", "-", "-", "SendBlockCommand 1 41 1 1 0"}));
    EXPECT_EQ(ticks(10), quietTicks(10));
    EXPECT_GT(state.ReplyWait.leftMs, 0);
}

// The wait belongs to the request on the link: another request since (a write of a dialog) or a
// state that no longer asks (polling again, a dialog holding the link) ends it at once.
TEST_F(TcpReplyWaitTest, WaitEndsWhenItsRequestIsNoLongerTheLastOrItsStateIsLeft) {
    EXPECT_EQ(ticks(3), (QStringList{controllerInfo, "-", "-"}));
    ++state.TransactionId; // a record a dialog sent took the link
    EXPECT_EQ(ticks(1), QStringList{controllerInfo});

    state.RectMode = rect_mode::DialogOwnsLink;
    ticks(1);
    EXPECT_EQ(state.ReplyWait.leftMs, 0);

    state.RectMode = rect_mode::RectifierTable;
    state.SendNow = 1;
    EXPECT_EQ(ticks(1), QStringList{"SendCommand 44 1 255 255"});
    state.RectMode = rect_mode::Poll; // the rectifier window was closed
    state.ReadBlockIndex = 0;
    state.SendNow = 1;
    EXPECT_EQ(ticks(1), QStringList{"interval 300; hideGauge; ReadPara 0001 007F"});
    EXPECT_EQ(state.ReplyWait.mode, rect_mode::Poll) << "the wait now is the poll's own";
    EXPECT_EQ(state.ReplyWait.setMs, 3 * 300);
}

// A poll's reply later than the three ticks (a satellite or mobile link) is waited for: the next
// poll goes on the tick after it, where asking again would have dropped it. A reply within the
// cadence keeps the cadence.
class TcpPollWaitTest : public TcpReplyWaitTest {
protected:
    TcpPollWaitTest() {
        state.RectMode = rect_mode::Poll;
        state.ReadBlockIndex = 0;
    }
    const QString poll = QStringLiteral("interval 300; hideGauge; ReadPara 0001 007F");
};

TEST_F(TcpPollWaitTest, QuickReplyKeepsTheCadence) {
    for (int replyAfterTicks : {0, 1, 2}) {
        SCOPED_TRACE(replyAfterTicks);
        state.ReplyWait = {};
        state.SendNow = 1;
        ASSERT_EQ(ticks(1), QStringList{poll});
        EXPECT_EQ(ticks(replyAfterTicks), quietTicks(replyAfterTicks));
        replyComes();
        EXPECT_EQ(ticks(2 - replyAfterTicks), quietTicks(2 - replyAfterTicks));
        EXPECT_EQ(ticks(1), QStringList{poll}) << "the third tick polls, as ever";
        replyComes();
    }
    EXPECT_FALSE(traces.join('\n').contains("No reply")) << traces.join('\n').toStdString();
}

TEST_F(TcpPollWaitTest, LateReplyIsWaitedForAndTheWaitFollowsTheLink) {
    ASSERT_EQ(ticks(1), QStringList{poll});
    // Unanswered within the cadence: asked again, and the next poll waits twice as long.
    EXPECT_EQ(ticks(3), (QStringList{"-", "-", poll}));
    EXPECT_TRUE(traces.contains("No reply within 900 ms: the request is asked again"));
    // Its reply after 1200 ms is waited for and taken; the next poll goes on the following tick.
    EXPECT_EQ(ticks(4), quietTicks(4));
    replyComes();
    EXPECT_EQ(ticks(1), QStringList{poll});
    // The wait now covers twice what that reply took (up to 1500 ms): a reply after 2400 ms
    // still comes in time.
    EXPECT_EQ(ticks(8), quietTicks(8));
    replyComes();
    EXPECT_EQ(ticks(1), QStringList{poll});
    // A quick reply brings the wait back to the cadence: unanswered, the next poll goes again on
    // the third tick.
    replyComes();
    EXPECT_EQ(ticks(3), (QStringList{"-", "-", poll}));
    EXPECT_EQ(ticks(3), (QStringList{"-", "-", poll}));
}

// Waits that run out grow up to the bound: a controller slower than that cannot be waited for.
TEST_F(TcpReplyWaitTest, UnansweredWaitsGrowUpToTheBound) {
    QList<int> ticksBetweenRequests;
    int quiet = 0;
    for (const QString& tick : ticks(1 + 50 + 100 + 200 + 200 + 200)) {
        if (!tick.startsWith(controllerInfo)) {
            ++quiet;
            continue;
        }
        ticksBetweenRequests << quiet + 1;
        quiet = 0;
    }
    EXPECT_EQ(ticksBetweenRequests, (QList<int>{1, 50, 100, 200, 200, 200}));
    EXPECT_EQ(TcpReplyWaitMs * 4, MaxReplyWaitMs);
}

// No reply for some seconds: the operator is told once, and told again when replies come back.
// The serial link and a link whose replies come never show it.
TEST_F(TcpPollWaitTest, RequestsUnansweredForSomeSecondsAreShown) {
    const auto noticeCalls = [this](int n) {
        QStringList shown;
        for (const QString& tick : ticks(n))
            for (const QString& call : tick.split(QStringLiteral("; ")))
                if (call.startsWith(QStringLiteral("showNoReply")))
                    shown << call;
        return shown;
    };
    const int ticksToNotice = (NoReplyNoticeMs + 299) / 300;
    EXPECT_TRUE(noticeCalls(ticksToNotice - 1).isEmpty());
    EXPECT_EQ(noticeCalls(1), QStringList{"showNoReply true"});
    EXPECT_TRUE(traces.contains("No reply from the controller for 5 s"));
    EXPECT_TRUE(noticeCalls(30).isEmpty()) << "told once";
    replyComes();
    EXPECT_EQ(noticeCalls(1), QStringList{"showNoReply false"});
    EXPECT_TRUE(traces.contains("The controller replies again"));

    // Answered within the cadence: never shown.
    for (int turn = 0; turn < 20; ++turn) {
        EXPECT_TRUE(noticeCalls(1).isEmpty());
        replyComes();
        EXPECT_TRUE(noticeCalls(2).isEmpty());
    }

    state.ConnMode = ConnSerial;
    state.SendNow = 1;
    EXPECT_TRUE(noticeCalls(100).isEmpty()) << "the serial link has no such notice";
}

} // namespace
} // namespace qvn
