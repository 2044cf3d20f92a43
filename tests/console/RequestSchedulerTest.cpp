#include "console/core/RequestOnLink.h"
#include "console/core/RequestScheduler.h"
#include "console/core/WriteHold.h"
#include "RecordingHost.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/ManualLinkClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

class RequestSchedulerTest : public ::testing::Test {
protected:
    RequestSchedulerTest() {
        SetTraceSink([this](const QByteArray& line) { traces << QString::fromLatin1(line); });
    }
    ~RequestSchedulerTest() override { SetTraceSink({}); }

    // Runs n ticks, each the scheduler's interval after the one before, and returns the calls of
    // each, "-" for a tick that asked nothing.
    QStringList ticks(int n) {
        QStringList perTick;
        for (int i = 0; i < n; ++i) {
            clock.advance(host.interval);
            scheduler.tick();
            const QStringList calls = host.take();
            perTick << (calls.isEmpty() ? QStringLiteral("-") : calls.join(QStringLiteral("; ")));
        }
        return perTick;
    }

    // The request on the link was answered.
    void replyComes() { Answered(state.Awaited); }
    static QStringList quietTicks(int n) { return QStringList(n, QStringLiteral("-")); }

    test::ManualLinkClock clock;
    MainState state;
    test::RecordingHost host{state};
    RequestScheduler scheduler{state, host};
    QStringList traces;
};

TEST_F(RequestSchedulerTest, FirstDueTurnRunsTheConnectSequenceAndTraces) {
    EXPECT_EQ(ticks(1), QStringList{"SendCommand 64 1 1 255"});
    EXPECT_EQ(traces, QStringList{"RectMode >>  [ 03 ]"});
}

// A request is due every third tick; an answer in between does not shorten that, and the next
// request waits for it.
TEST_F(RequestSchedulerTest, AnsweredRequestsKeepTheThreeTickCadence) {
    EXPECT_EQ(ticks(2), (QStringList{"SendCommand 64 1 1 255", "-"}));
    replyComes(); // an answer the dispatcher does not move on from (another record, say)
    EXPECT_EQ(ticks(4), (QStringList{"-", "SendCommand 64 1 1 255", "-", "-"}));

    state.RectMode = rect_mode::DryContacts; // an answer arrived after the last turn
    state.ReadBlockIndex = 6;
    state.ConfigRecordNo = 2;
    replyComes();
    EXPECT_EQ(ticks(3), (QStringList{"SendCommand 64 1 6 2", "-", "-"}));
    EXPECT_EQ(traces.size(), 3);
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
        replyComes();
        EXPECT_EQ(ticks(1), QStringList{c.expected}) << int(c.mode);
    }
}

TEST_F(RequestSchedulerTest, PausedStatesTraceOnceAndThenWait) {
    for (quint8 mode : {rect_mode::DialogOwnsLink, rect_mode::HistoryClear}) {
        state.RectMode = mode;
        state.SendNow = 1;
        traces.clear();
        EXPECT_EQ(ticks(10), quietTicks(10));
        EXPECT_EQ(traces.size(), 1) << int(mode);
        EXPECT_EQ(state.SendNow, 0);
    }
    EXPECT_EQ(traces.last(), QStringLiteral("RectMode >>  [ 17 ]"));
}

// A write batch holds the link to its end: a window that set a sending state meanwhile (a poll, the
// rectifier table) gets its turn once the batch is over, not between its writes.
TEST_F(RequestSchedulerTest, NothingGoesOutWhileABatchIsOnTheLink) {
    state.RectMode = rect_mode::Poll;
    state.ReadBlockIndex = 0;
    state.RegWriteQueue.running = true;
    EXPECT_EQ(ticks(6), quietTicks(6));
    EXPECT_TRUE(traces.isEmpty());
    state.RegWriteQueue.running = false;
    EXPECT_EQ(ticks(1), QStringList{"interval 200; hideGauge; ReadPara 0001 007F"});
}

// The count request goes out on every second due turn; the turns counted survive a download
// broken off.
TEST_F(RequestSchedulerTest, HistoryCountRequestOnEverySecondDueTurn) {
    state.RectMode = rect_mode::HistoryCount;
    state.HistoryKind = 1;
    EXPECT_EQ(ticks(4), (QStringList{"-", "-", "-", "SendBlockCommand 1 41 1 1 0"}));
    replyComes(); // an answer that ends nothing
    EXPECT_EQ(ticks(3), quietTicks(3));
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
        replyComes(); // the last poll was answered
        state.SendNow = 1;
        state.ProgressStep = 5;
        EXPECT_EQ(ticks(1), QStringList{QStringLiteral("%1; hideGauge; ReadPara 0001 007F").arg(c.interval)});
        EXPECT_EQ(state.ProgressStep, 0);
    }
    state.ReadBlockIndex = 1;
    replyComes();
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
    replyComes();
    EXPECT_EQ(ticks(1), QStringList{"interval 200; hideGauge; ReadPara 0001 007F"});
}

// One request on the link at a time, on either link: a request is not asked again, and no other
// goes out, while its answer can still come. Its answer, or the end of its wait, lets the next
// turn go.
class LinkWaitTest : public RequestSchedulerTest, public ::testing::WithParamInterface<quint8> {
protected:
    LinkWaitTest() {
        state.ConnMode = GetParam();
        host.interval = GetParam() == ConnSerial ? 40 : 20; // as the connection dialog sets it
    }

    const QString controllerInfo = QStringLiteral("SendCommand 64 1 1 255");
};

INSTANTIATE_TEST_SUITE_P(BothLinks, LinkWaitTest, ::testing::Values(ConnSerial, ConnTcp),
                         [](const auto& info) { return info.param == ConnSerial ? "serial" : "TCP"; });

TEST_P(LinkWaitTest, SlowAnswerIsWaitedForAndTheNextRequestGoesOnTheFollowingTick) {
    EXPECT_EQ(ticks(1), QStringList{controllerInfo});
    EXPECT_EQ(ticks(20), quietTicks(20)) << "a slow answer is waited for, not asked again";
    replyComes();
    state.RectMode = rect_mode::DryContacts; // what the dispatcher makes of it
    state.ReadBlockIndex = 6;
    state.ConfigRecordNo = 1;
    EXPECT_EQ(ticks(1), QStringList{"SendCommand 64 1 6 1"});
    EXPECT_EQ(traces.size(), 2) << "no due turn while the answer was awaited";
}

// The wait is a time, whatever the tick: a second at a 20 ms tick as at a 300 ms tick.
TEST_P(LinkWaitTest, NoAnswerWithinASecondAsksAgain) {
    for (const int interval : {20, 30, 300}) {
        SCOPED_TRACE(interval);
        host.interval = interval;
        state.SendNow = 1;
        state.Awaited = {};
        ASSERT_EQ(ticks(1), QStringList{controllerInfo});
        const int ticksInASecond = (1000 + interval - 1) / interval;
        EXPECT_EQ(ticks(ticksInASecond - 1), quietTicks(ticksInASecond - 1));
        EXPECT_EQ(ticks(1), QStringList{controllerInfo});
        EXPECT_TRUE(traces.contains("No reply within 1000 ms: the request is asked again"));
        EXPECT_EQ(ticks(3), quietTicks(3)) << "and waits again";
        traces.clear();
    }
}

// A poll waits too, but only as long as its cadence: unanswered, it goes again on the third tick,
// as polling always did. Every other read waits longer than its cadence.
TEST_P(LinkWaitTest, EveryRequestButAPollWaitsLongerThanItsCadence) {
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
        state.Awaited = {};
        ASSERT_NE(ticks(1), QStringList{"-"});
        host.take();
        const QStringList next = ticks(3);
        EXPECT_EQ(next.last() == QStringLiteral("-"), c.waits)
            << next.join(QStringLiteral(" | ")).toStdString();
    }
}

// The count request goes out on every second due turn; only the turn that sends it waits.
TEST_P(LinkWaitTest, HistoryCountWaitsOnlyAfterItsRequest) {
    state.RectMode = rect_mode::HistoryCount;
    state.HistoryKind = 1;
    EXPECT_EQ(ticks(4), (QStringList{"-", "-", "-", "SendBlockCommand 1 41 1 1 0"}));
    EXPECT_EQ(ticks(10), quietTicks(10));
    EXPECT_TRUE(LinkBusy(state.Awaited));
}

// The request on the link keeps it whatever the state becomes meanwhile (a window closed, a dialog
// took the link): its answer is still on its way, and a request sent now would meet it.
TEST_P(LinkWaitTest, TheRequestOnTheLinkKeepsItWhateverTheStateBecomes) {
    EXPECT_EQ(ticks(1), QStringList{"SendCommand 64 1 1 255"});
    state.RectMode = rect_mode::RectifierTable;
    state.SendNow = 1;
    EXPECT_EQ(ticks(10), quietTicks(10));
    replyComes();
    EXPECT_EQ(ticks(1), QStringList{"SendCommand 44 1 255 255"});

    state.RectMode = rect_mode::Poll; // the rectifier window was closed
    state.ReadBlockIndex = 0;
    state.SendNow = 1;
    const int waitTicks = (1000 + host.interval - 1) / host.interval;
    EXPECT_EQ(ticks(waitTicks - 1), quietTicks(waitTicks - 1)) << "not while the table's answer may come";
    EXPECT_TRUE(ticks(1).first().endsWith("ReadPara 0001 007F")) << "but once its wait has run out";
}

// A setting that found the link taken goes out on the first tick the link is free, before any
// request of the scheduler; nothing else goes out between.
TEST_P(LinkWaitTest, ASettingThatFoundTheLinkTakenGoesOutFirstOnceItIsFree) {
    state.RectMode = rect_mode::Poll;
    state.ReadBlockIndex = 0;
    ASSERT_EQ(ticks(1).size(), 1);
    host.take();

    state.RegWriteQueue.begin();
    state.RegWriteQueue.QueueWrite(31, 7);
    StartBatch(state, host);
    EXPECT_TRUE(host.take().isEmpty()) << "the poll's answer is still awaited";
    EXPECT_EQ(ticks(2), quietTicks(2));
    replyComes();
    EXPECT_EQ(ticks(1), QStringList{"WritePara 31 7"});
    EXPECT_EQ(state.RegWriteQueue.awaitedRegister, 31);

    // A record, likewise.
    EchoesComplete(state);
    state.Awaited = {};
    ticks(1);
    host.take();
    ASSERT_TRUE(LinkBusy(state.Awaited));
    const QByteArray record = QByteArray::fromHex("0164000501070341");
    StartRecord(state, host, record);
    EXPECT_TRUE(host.take().isEmpty());
    replyComes();
    EXPECT_EQ(ticks(1), QStringList{"SendFrame " + QString::fromLatin1(record.toHex())});
    EXPECT_EQ(state.Awaited.kind, Awaiting::Acknowledgement);
}

// A write's echo and a record's acknowledgement are never asked for again: when the wait for one
// runs out, its setting ends with one failure box, in the same time at any tick, and the link is
// free for what comes next.
TEST_P(LinkWaitTest, AnEchoOrAcknowledgementThatDoesNotComeEndsItsSettingOnce) {
    struct Case {
        const char* what;
        int tickMs;
        bool record;
    };
    test::RecordingNotifier boxes;
    const int echoWaitMs = 3 * 3 * PollIntervalMs(state);
    for (const Case& c : {Case{"batch at the polling tick", PollIntervalMs(state), false},
                          Case{"batch at a download's tick", 30, false},
                          Case{"record at a download's tick", 30, true}}) {
        SCOPED_TRACE(c.what);
        host.interval = c.tickMs;
        state.Awaited = {};
        state.RectMode = rect_mode::DialogOwnsLink;
        if (c.record) {
            StartRecord(state, host, QByteArray::fromHex("0164000501070341"));
        } else {
            state.RegWriteQueue.begin();
            state.RegWriteQueue.QueueWrite(31, 7);
            StartBatch(state, host);
        }
        host.take();
        const int ticksToFail = (echoWaitMs + c.tickMs - 1) / c.tickMs;
        ticks(ticksToFail - 1);
        EXPECT_TRUE(boxes.texts().isEmpty()) << "not before its time";
        ticks(1);
        EXPECT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});
        EXPECT_FALSE(SettingPending(state));
        EXPECT_FALSE(LinkBusy(state.Awaited));
        ticks(50);
        EXPECT_EQ(boxes.texts().size(), 1) << "once";
        boxes.clear();
    }
}

// A setting's write or record goes out when the operator presses OK, between two ticks: its wait
// runs from then, whole, so an echo or acknowledgement 100 ms inside it is the answer however the
// ticks fall. The tick after the wait's end, and no earlier one, ends the setting.
TEST_P(LinkWaitTest, ASettingSentBetweenTwoTicksKeepsItsWholeWait) {
    test::RecordingNotifier boxes;
    const int tickMs = PollIntervalMs(state);
    const int waitMs = 3 * 3 * tickMs;
    host.interval = tickMs;
    state.RectMode = rect_mode::DialogOwnsLink;
    for (const bool record : {false, true}) {
        for (const int answerBeforeEndMs : {100, -1}) {
            SCOPED_TRACE(testing::Message() << (record ? "record" : "write") << ", answer "
                                            << answerBeforeEndMs << " ms before the wait's end");
            state.Awaited = {};
            ticks(1);
            const qint64 lastTick = clock.nowMs;
            clock.advance(tickMs * 3 / 4); // the OK
            if (record) {
                StartRecord(state, host, QByteArray::fromHex("0164000501070341"));
            } else {
                state.RegWriteQueue.begin();
                state.RegWriteQueue.QueueWrite(31, 7);
                StartBatch(state, host);
            }
            ASSERT_EQ(host.take().size(), 1);
            const qint64 written = clock.nowMs;
            const qint64 answerAt = written + waitMs - answerBeforeEndMs;
            for (qint64 tick = lastTick + tickMs; tick < answerAt; tick += tickMs) {
                clock.nowMs = tick;
                scheduler.tick();
            }
            clock.nowMs = answerAt;
            if (answerBeforeEndMs > 0) {
                EXPECT_TRUE(boxes.texts().isEmpty()) << "the wait was not over";
                replyComes();
                EXPECT_FALSE(LinkBusy(state.Awaited));
            } else {
                EXPECT_TRUE(boxes.texts().isEmpty()) << "not before a tick sees the end";
                ticks(1);
                EXPECT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});
            }
            EchoesComplete(state);
            state.SentFrameCopy.clear();
            boxes.clear();
        }
    }
}

// A poll's answer later than the three ticks (a satellite or mobile link, a radio line) is waited
// for: the next poll goes on the tick after it, where asking again would have dropped it. An
// answer within the cadence keeps the cadence.
class PollWaitTest : public LinkWaitTest {
protected:
    PollWaitTest() {
        state.RectMode = rect_mode::Poll;
        state.ReadBlockIndex = 0;
        host.interval = PollIntervalMs(state);
        poll = QStringLiteral("interval %1; hideGauge; ReadPara 0001 007F").arg(PollIntervalMs(state));
    }
    QString poll;
};

INSTANTIATE_TEST_SUITE_P(BothLinks, PollWaitTest, ::testing::Values(ConnSerial, ConnTcp),
                         [](const auto& info) { return info.param == ConnSerial ? "serial" : "TCP"; });

TEST_P(PollWaitTest, QuickAnswerKeepsTheCadence) {
    for (int replyAfterTicks : {0, 1, 2}) {
        SCOPED_TRACE(replyAfterTicks);
        state.Awaited = {};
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

TEST_P(PollWaitTest, LateAnswerIsWaitedForAndTheWaitFollowsTheLink) {
    const int cadenceMs = 3 * PollIntervalMs(state);
    ASSERT_EQ(ticks(1), QStringList{poll});
    // Unanswered within the cadence: asked again, and the next poll waits twice as long.
    EXPECT_EQ(ticks(3), (QStringList{"-", "-", poll}));
    EXPECT_TRUE(traces.contains(QStringLiteral("No reply within %1 ms: the request is asked again").arg(cadenceMs)));
    // Its answer after four ticks is waited for and taken; the next poll goes on the following tick.
    EXPECT_EQ(ticks(4), quietTicks(4));
    replyComes();
    EXPECT_EQ(ticks(1), QStringList{poll});
    // The wait now covers twice what that answer took: an answer after seven ticks still comes in
    // time.
    EXPECT_EQ(ticks(7), quietTicks(7));
    replyComes();
    EXPECT_EQ(ticks(1), QStringList{poll});
    // Quick answers bring the wait back down to the cadence, a quarter at a time.
    for (int answer = 0; answer < 8; ++answer) {
        replyComes();
        ticks(3);
    }
    replyComes();
    EXPECT_EQ(ticks(3), (QStringList{"-", "-", poll}));
    EXPECT_EQ(ticks(3), (QStringList{"-", "-", poll}));
}

// Waits that run out grow up to the bound: a controller slower than that cannot be waited for.
TEST_P(LinkWaitTest, UnansweredWaitsGrowUpToTheBound) {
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
    const int perSecond = 1000 / host.interval;
    QList<int> expected{1, perSecond, 2 * perSecond};
    while (expected.size() < ticksBetweenRequests.size())
        expected << 4 * perSecond;
    EXPECT_EQ(ticksBetweenRequests, expected);
    EXPECT_EQ(MaxReplyWaitMs, 4000);
}

// No answer for some seconds on TCP: the operator is told once, and told again when answers
// come back. The serial link (it has its lamps) and a link whose answers come never show it.
TEST_P(PollWaitTest, RequestsUnansweredForSomeSecondsAreShownOnTcp) {
    if (GetParam() == ConnSerial)
        GTEST_SKIP() << "the serial link has its lamps";
    const auto noticeCalls = [this](int n) {
        QStringList shown;
        for (const QString& tick : ticks(n))
            for (const QString& call : tick.split(QStringLiteral("; ")))
                if (call.startsWith(QStringLiteral("showNoReply")))
                    shown << call;
        return shown;
    };
    // Counted from the tick that sent the first poll.
    const int ticksToNotice = 1 + (NoReplyNoticeMs + 299) / 300;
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
