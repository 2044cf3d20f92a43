// The firmware update session, reply by reply and tick by tick: block cutting, the gauge, the
// resends, the step errors, the flash progress, the file's naming rule and the refusals.
#include "udpconsole/core/FirmwareUpdate.h"
#include "shared/platform/Clock.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SendingUdpHost.h"
#include "udpconsole/core/FirmwareFile.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UpdateFrames.h"

#include <gtest/gtest.h>

#include <optional>

namespace qvn::udp {
namespace {

const QDateTime Now(QDate(2026, 12, 14), QTime(18, 4, 41));

using SendingHost = test::SendingUdpHost;

class RecordingView : public FirmwareUpdateView {
public:
    void addLogLine(const QString& line) override { log << line; }
    void setGauge(int percent) override { gauges << percent; }
    void setStatusText(const QString& text) override { status = text; }
    void setResendTimer(bool running) override { resendRunning = running; }
    void setFlashTimer(bool running) override { flashRunning = running; }

    QStringList takeLog() { return std::exchange(log, {}); }

    QStringList log;
    QList<int> gauges;
    QString status;
    bool resendRunning = false;
    bool flashRunning = false;
};

// length bytes none of which is zero, so padding shows.
QByteArray FileOf(int length) {
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char(1 + i % 251);
    return bytes;
}

QByteArray UpdateReply(int result, int value) {
    return QByteArray::fromHex("1212343400401810") + IntToBytes(result, 2) + IntToBytes(value, 2);
}

// The result and value words of an update reply.
struct Reply {
    int result;
    int value;
};

class FirmwareUpdateTest : public ::testing::Test {
protected:
    FirmwareUpdateTest() { session.attach(view); }

    // Loads length bytes and starts with the action list's item; returns the start frame.
    QByteArray started(int length, int actionIndex = 0) {
        session.setFile(FileOf(length));
        EXPECT_TRUE(session.start(actionIndex));
        const QList<QByteArray> sent = host.take();
        return sent.isEmpty() ? QByteArray() : sent.first();
    }

    // The frames one reply brought.
    QList<QByteArray> reply(int result, int value) {
        session.ReFusing(UpdateReply(result, value));
        return host.take();
    }

    QString timed(const char* line) const { return QString::fromUtf8(line) + LogTimeText(Now); }

    // The dialog of the next case: the one before goes (at exit), ending whatever update it left
    // running, and a new one binds the session.
    void nextCase() {
        session.detach(view);
        view = RecordingView{};
        session.attach(view);
    }

    ScopedClock clock{Now};
    SendingHost host;
    RecordingView view;
    FirmwareUpdate session{host};
    test::RecordingNotifier boxes;
};

// Each file: its start frame, every block with its padding, and the final frame, with each
// block sent only on the reply that names the block before it.
TEST_F(FirmwareUpdateTest, CutsTheFileIntoBlocksWithTheLastPadded) {
    struct Case {
        int length;
        int fullBlocks;
        QList<int> blockLengths; // bytes of file data per block
        int lastPadding;
        int restLength;
    };
    for (const Case& c : {Case{1000, 5, {200, 200, 200, 200, 200}, 0, 0},
                          Case{1001, 5, {200, 200, 200, 200, 200, 1}, 3, 1}, Case{150, 0, {150}, 2, 150}}) {
        SCOPED_TRACE(c.length);
        nextCase();
        const QByteArray file = FileOf(c.length);
        EXPECT_EQ(started(c.length), UpdateHeader() + IntToBytes(0, 2) + IntToBytes(c.fullBlocks, 2));
        EXPECT_EQ(session.state().BlockTotal, c.blockLengths.size());

        QList<QByteArray> next = reply(0, 0); // standby
        int at = 0;
        for (int k = 1; k <= c.blockLengths.size(); ++k) {
            const bool last = k == c.blockLengths.size();
            QByteArray data = file.mid(at, c.blockLengths[k - 1]);
            at += c.blockLengths[k - 1];
            if (last)
                data.append(QByteArray(c.lastPadding, '\0'));
            ASSERT_EQ(next.size(), 1) << "block " << k;
            EXPECT_EQ(next.first(), UpdateHeader() + IntToBytes(1, 2) + IntToBytes(k, 2) + data)
                << "block " << k;
            EXPECT_EQ(session.state().UpdateStep, last ? update_step::LastBlock : update_step::Blocks);
            next = reply(0, k);
        }
        EXPECT_EQ(next, QList<QByteArray>{UpdateHeader() + IntToBytes(2, 2) + IntToBytes(c.restLength, 2)});
        EXPECT_EQ(session.state().UpdateStep, update_step::Final);
    }
}

TEST_F(FirmwareUpdateTest, LogsTraceAndGaugeOfAWholeUpdate) {
    started(1001);
    reply(0, 0);
    for (int k = 1; k <= 6; ++k)
        reply(0, k);
    EXPECT_EQ(view.gauges, (QList<int>{0, 16, 33, 50, 66, 83, 100}));
    EXPECT_EQ(view.status, QStringLiteral("DataFlash Writing....."));
    EXPECT_EQ(view.log, (QStringList{timed("Update Start! <<---"), timed("Refuse standby ok! --->"),
                                     "Update : [1] 200Byte", "Update : [2] 200Byte", "Update : [3] 200Byte",
                                     "Update : [4] 200Byte", "Update : [5] 200Byte", "Update : [6] 4Byte",
                                     timed("Update Ending! <<---")}));
    // The send trace: bare hex, no number.
    ASSERT_EQ(host.traced.size(), 8);
    EXPECT_EQ(host.traced.first(), QStringLiteral("121234340040101000000005"));
    EXPECT_EQ(host.traced.last(), QStringLiteral("121234340040101000020001"));
}

TEST_F(FirmwareUpdateTest, ResendsTheBlockEverySecondUntilAReply) {
    started(1001);
    reply(0, 0);
    reply(0, 1);
    reply(0, 2); // block 3 out
    const QByteArray block3 = session.state().LastBlockFrame;
    EXPECT_TRUE(view.resendRunning);
    view.takeLog();
    session.Timer2Timer();
    EXPECT_EQ(view.takeLog(), (QStringList{"Retry : [0] ", "Update : [3] 200Byte"}));
    session.Timer2Timer();
    EXPECT_EQ(view.takeLog(), (QStringList{"Retry : [1] ", "Update : [3] 200Byte"}));
    EXPECT_EQ(host.take(), (QList<QByteArray>{block3, block3}));
    EXPECT_EQ(session.state().UpdateRetryCount, 2);

    // A late reply to block 2: the timer stops, the count starts again, block 3 goes again.
    EXPECT_EQ(reply(0, 2), QList<QByteArray>{block3});
    EXPECT_EQ(session.state().UpdateRetryCount, 0);
    session.Timer2Timer();
    EXPECT_EQ(view.takeLog().at(1), QStringLiteral("Retry : [0] "));
}

TEST_F(FirmwareUpdateTest, ResultOneIsAlreadyUpdatingAtTheStartAndOkForABlock) {
    started(1001);
    EXPECT_TRUE(reply(1, 0).isEmpty());
    EXPECT_EQ(view.log.last(), timed("already Refuse mode restart! --->"));
    EXPECT_EQ(session.state().UpdateStep, update_step::Started);
    EXPECT_EQ(reply(0, 0).size(), 1); // the next reply is the standby reply
    reply(1, 1);
    EXPECT_EQ(session.state().BlockNo, 2);
}

TEST_F(FirmwareUpdateTest, UnexpectedResultsLogTheirStepAndMoveNothing) {
    struct Case {
        int repliesBefore; // replies naming the blocks in order, after the standby reply
        int result;
        const char* line;
        int step;
    };
    for (const Case& c : {Case{-1, 2, "Updata step 1 Error", 1}, Case{0, 2, "Updata step 2 Error", 2},
                          Case{0, 0xFFFF, "Updata step 2 Error", 2}, Case{0, 1, "Updata step 3 Error", 3},
                          Case{1, 1, "Updata step 4 Error", 4}}) {
        SCOPED_TRACE(c.line);
        nextCase();
        started(c.step >= 3 ? 150 : 1001);
        for (int k = 0; k <= c.repliesBefore; ++k)
            reply(0, k);
        ASSERT_EQ(session.state().UpdateStep, c.step);
        const int blockNo = session.state().BlockNo;
        view.takeLog();
        EXPECT_TRUE(reply(c.result, blockNo).isEmpty());
        EXPECT_EQ(view.takeLog(), QStringList{c.line});
        EXPECT_EQ(session.state().UpdateStep, c.step);
        EXPECT_EQ(session.state().BlockNo, blockNo);
    }
}

TEST_F(FirmwareUpdateTest, FinalReportsAndTheFlashProgressReachingAHundredOnce) {
    struct Case {
        int actionIndex;
        int value;
        const char* line;
        bool flashes;
    };
    for (const Case& c : {Case{0, 2, "Copy and Restart OK <<--- ", true}, Case{1, 4, "Copy OK <<--- ", false},
                          Case{2, 8, "Data Erase OK <<--- ", false}, Case{0, 3, nullptr, false}}) {
        SCOPED_TRACE(c.value);
        nextCase();
        started(150, c.actionIndex);
        reply(0, 0);
        reply(0, 1);
        view.takeLog();
        view.gauges.clear();
        reply(0, c.value);
        EXPECT_EQ(view.takeLog(), c.line ? QStringList{timed(c.line)} : QStringList{});
        EXPECT_EQ(view.flashRunning, c.flashes);
        if (!c.flashes)
            continue;
        EXPECT_EQ(view.status, QStringLiteral("Flash WRITING..."));
        EXPECT_EQ(view.gauges, QList<int>{0});
        int ticks = 0;
        while (view.flashRunning && ticks < 100) {
            session.Timer1Timer();
            ++ticks;
        }
        EXPECT_EQ(ticks, 50);
        EXPECT_EQ(view.gauges.size(), 51);
        EXPECT_EQ(view.gauges[1], 2);
        EXPECT_EQ(view.gauges.last(), 100);
        session.Timer1Timer(); // a tick queued before the timer stopped
        EXPECT_EQ(view.takeLog(), QStringList{timed("Flash Writing OK!<<---")});
        EXPECT_EQ(view.gauges.last(), 100);
    }
}

// Only the reply naming the action sent reports it, and only once: a late reply to the last
// block whose number is another action's reports nothing, and a repeated report neither logs
// again nor starts the flash progress over.
TEST_F(FirmwareUpdateTest, FinalIsReportedOnlyForTheActionSentAndOnce) {
    struct Case {
        const char* what;
        int actionIndex;
        QList<int> values; // the replies after the final frame, all with result 0
        const char* line;
        int flashTicksBetween;
        int flashCount; // at the end: the progress went on from where it was
    };
    for (const Case& c :
         {Case{"late reply to block 2, discard", 2, {2, 8, 8}, "Data Erase OK <<--- ", 0, 0},
          Case{"late reply to block 2, copy", 1, {2, 4}, "Copy OK <<--- ", 0, 0},
          Case{"repeated copy and restart", 0, {2, 2}, "Copy and Restart OK <<--- ", 5, 100}}) {
        SCOPED_TRACE(c.what);
        nextCase();
        started(201, c.actionIndex); // two blocks
        reply(0, 0);
        reply(0, 1);
        reply(0, 2);
        ASSERT_EQ(session.state().UpdateStep, update_step::Final);
        view.takeLog();
        for (const int value : c.values) {
            EXPECT_TRUE(reply(0, value).isEmpty());
            for (int tick = 0; tick < c.flashTicksBetween; ++tick)
                session.Timer1Timer();
        }
        EXPECT_EQ(view.takeLog(), QStringList{timed(c.line)});
        EXPECT_EQ(session.state().UpdateStep, update_step::Idle);
        EXPECT_EQ(session.state().FlashCount, c.flashCount);
    }
}

TEST_F(FirmwareUpdateTest, AReplyWithNoUpdateStartedDoesNothing) {
    EXPECT_TRUE(reply(0, 0).isEmpty());
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(session.state().UpdateStep, update_step::Idle);
}

TEST_F(FirmwareUpdateTest, LogTimeIsTheShortDateAndTheLongTimeWithoutZone) {
    EXPECT_EQ(LogTimeText(Now, QLocale(QLocale::English, QLocale::UnitedStates)),
              QStringLiteral("12/14/26 6:04:41 PM"));
}

// ---- Refusals and stops ----

TEST_F(FirmwareUpdateTest, NothingLoadedIsNotStarted) {
    for (const QByteArray& file : {QByteArray(), QByteArray("")}) {
        nextCase();
        session.setFile(file);
        EXPECT_FALSE(session.start(0));
        EXPECT_TRUE(host.take().isEmpty());
        EXPECT_EQ(session.state().UpdateStep, update_step::Idle);
        EXPECT_TRUE(view.gauges.isEmpty());
    }
}

// The last block's reply alone sends the final frame; a late reply to the block before it
// brings the last block again.
TEST_F(FirmwareUpdateTest, FinalFrameOnlyOnTheLastBlocksReply) {
    started(1001);
    for (int k = 0; k <= 5; ++k)
        reply(0, k);
    const QByteArray block6 = session.state().LastBlockFrame;
    ASSERT_EQ(session.state().UpdateStep, update_step::LastBlock);
    EXPECT_EQ(reply(0, 5), QList<QByteArray>{block6});
    EXPECT_TRUE(view.resendRunning) << "the last block is resent until its reply comes";
    EXPECT_EQ(session.state().UpdateStep, update_step::LastBlock);
    EXPECT_EQ(reply(0, 6), QList<QByteArray>{UpdateFinalFrame(2, 1)});
}

// The dialog going (at exit) stops its resends and ends the update, and says it must be started
// again; no box comes at exit, even when the dialog was closed before.
TEST_F(FirmwareUpdateTest, DetachingStopsResendsAndEndsTheUpdate) {
    started(1001);
    reply(0, 0);
    ASSERT_TRUE(view.resendRunning);
    view.takeLog();
    session.putOutOfSight(view);
    session.detach(view);
    EXPECT_FALSE(view.resendRunning);
    EXPECT_EQ(view.takeLog(), QStringList{"Update stopped: the program is ending. Start the update again."});
    EXPECT_TRUE(reply(0, 1).isEmpty());
    EXPECT_EQ(session.state().UpdateStep, update_step::Idle);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A dialog opened while the update runs shows it as it stands (every log line so far, the gauge,
// the status text, the timers that run) and the update goes on there: the next tick or reply
// shows in it alone, and the dialog before it runs no timer of the update any more.
TEST_F(FirmwareUpdateTest, ADialogOpenedWhileTheUpdateRunsShowsItAndTakesItOver) {
    struct Case {
        const char* what;
        int length;
        QList<Reply> replies;
        int flashTicks;
        int gauge;
        const char* status;
        bool resending;
        bool flashing;
        std::optional<Reply> next; // the reply that comes next; none: a flash tick
        int framesAfter;
    };
    const char* sending = "DataFlash Writing.....";
    for (const Case& c : {
             Case{"standby awaited", 1001, {}, 0, 0, sending, false, false, {{0, 0}}, 1},
             Case{"block 3 awaiting its reply",
                  1001,
                  {{0, 0}, {0, 1}, {0, 2}},
                  0,
                  50,
                  sending,
                  true,
                  false,
                  {{0, 3}},
                  1},
             Case{"final frame sent", 150, {{0, 0}, {0, 1}}, 0, 100, sending, false, false, {{0, 2}}, 0},
             Case{"flash progress",
                  150,
                  {{0, 0}, {0, 1}, {0, 2}},
                  10,
                  20,
                  "Flash WRITING...",
                  false,
                  true,
                  {},
                  0},
         }) {
        SCOPED_TRACE(c.what);
        nextCase();
        started(c.length);
        for (const Reply& r : c.replies)
            reply(r.result, r.value);
        for (int tick = 0; tick < c.flashTicks; ++tick)
            session.Timer1Timer();
        const QStringList logSoFar = view.log;
        const FirmwareUpdateState before = session.state();

        RecordingView newer;
        session.attach(newer);
        EXPECT_TRUE(session.isAttachedTo(newer));
        EXPECT_TRUE(session.isRunning());
        EXPECT_EQ(session.state().FileData, FileOf(c.length)) << "the file it sends is kept";
        EXPECT_EQ(session.state().BlockNo, before.BlockNo);
        EXPECT_EQ(session.state().UpdateStep, before.UpdateStep);
        EXPECT_EQ(newer.log, logSoFar);
        ASSERT_FALSE(newer.log.isEmpty());
        EXPECT_TRUE(newer.log.first().startsWith(QStringLiteral("Update Start! <<---")));
        ASSERT_FALSE(newer.gauges.isEmpty());
        EXPECT_EQ(newer.gauges.last(), c.gauge);
        EXPECT_EQ(newer.status, QString::fromLatin1(c.status));
        EXPECT_EQ(newer.resendRunning, c.resending);
        EXPECT_EQ(newer.flashRunning, c.flashing);
        EXPECT_FALSE(view.resendRunning) << "the dialog before would resend each block a second time";
        EXPECT_FALSE(view.flashRunning);
        EXPECT_TRUE(host.take().isEmpty());

        // The update goes on, shown in the newer dialog alone.
        view.takeLog();
        newer.takeLog();
        if (c.next) {
            EXPECT_EQ(reply(c.next->result, c.next->value).size(), c.framesAfter);
            EXPECT_FALSE(newer.log.isEmpty());
        } else {
            session.Timer1Timer();
            EXPECT_EQ(newer.gauges.last(), c.gauge + 2);
        }
        EXPECT_TRUE(view.log.isEmpty());
        EXPECT_TRUE(boxes.boxes().isEmpty());
        session.detach(newer);
    }
}

// With no update running, a newly opened dialog starts without a file and shows nothing of the
// update before it. One that stood after a refused reply is stopped, and says so in the dialog
// before it and on the console.
TEST_F(FirmwareUpdateTest, ADialogOpenedWithNoUpdateRunningStartsFresh) {
    struct Case {
        const char* what;
        int length; // 0: nothing loaded
        bool start;
        QList<Reply> replies;
        int flashTicks;
        bool stoppedLine;
    };
    for (const Case& c : {Case{"nothing loaded", 0, false, {}, 0, false},
                          Case{"file loaded, not started", 1001, false, {}, 0, false},
                          Case{"standby refused", 1001, true, {{2, 0}}, 0, true},
                          Case{"copy reported", 150, true, {{0, 0}, {0, 1}, {0, 2}}, 60, false}}) {
        SCOPED_TRACE(c.what);
        nextCase();
        if (c.start)
            started(c.length);
        else if (c.length > 0)
            session.setFile(FileOf(c.length));
        for (const Reply& r : c.replies)
            reply(r.result, r.value);
        for (int tick = 0; tick < c.flashTicks; ++tick)
            session.Timer1Timer();
        ASSERT_FALSE(session.isRunning());
        view.takeLog();
        QStringList traces;
        SetTraceSink([&traces](const QByteArray& line) { traces << QString::fromUtf8(line); });

        RecordingView newer;
        session.attach(newer);
        SetTraceSink({});
        const QStringList stopped =
            c.stoppedLine
                ? QStringList{"Update stopped: the firmware dialog was opened again. Start the update again."}
                : QStringList{};
        EXPECT_EQ(view.takeLog(), stopped);
        EXPECT_EQ(traces, stopped);
        EXPECT_TRUE(session.isAttachedTo(newer));
        EXPECT_FALSE(session.hasFile()) << "a new dialog loads its own file";
        EXPECT_EQ(session.state().UpdateStep, update_step::Idle);
        EXPECT_TRUE(newer.log.isEmpty());
        EXPECT_TRUE(newer.gauges.isEmpty());
        EXPECT_TRUE(newer.status.isEmpty());
        EXPECT_TRUE(reply(0, 1).isEmpty());
        session.detach(view); // the older dialog going later leaves the newer one bound
        EXPECT_TRUE(session.isAttachedTo(newer));
        session.detach(newer);
    }
}

// An update that ends while no dialog shows it (its dialog closed) is told in a box, once: finished
// with the controller's report or the flash progress written, or refused at block k of n and to be
// started again. An update whose dialog is in view, or was opened again, says it in its log alone.
TEST_F(FirmwareUpdateTest, AnUpdateEndingOutOfSightIsToldInABox) {
    using Kind = Notifier::Kind;
    // Where the update's dialog is once the update has started.
    enum class Dialog { InView, Closed, OpenedAgain };
    using enum Dialog;
    struct Case {
        const char* what;
        int length;
        int actionIndex;
        Dialog dialog;
        QList<Reply> replies;
        int flashTicks;
        QList<test::RecordingNotifier::Box> boxes;
    };
    const auto failed = [](int block, int blocks, int step) {
        return test::RecordingNotifier::Box{
            Kind::Error, QStringLiteral("Firmware update failed at block %1 of %2: Updata step %3 Error. "
                                        "Start the update again.")
                             .arg(block)
                             .arg(blocks)
                             .arg(step)};
    };
    const auto finished = [](const char* report) {
        return test::RecordingNotifier::Box{Kind::Information,
                                            QStringLiteral("Firmware update finished: %1.").arg(report)};
    };
    // The replies to a file of one block, the final frame's with value.
    const auto toTheEnd = [](int value) { return QList<Reply>{{0, 0}, {0, 1}, {0, value}}; };
    for (const Case& c : {
             Case{"flash written", 150, 0, Closed, toTheEnd(2), 60, {finished("Flash Writing OK")}},
             Case{"restart reported, flash going", 150, 0, Closed, toTheEnd(2), 10, {}},
             Case{"copy reported", 150, 1, Closed, toTheEnd(4), 0, {finished("Copy OK")}},
             Case{"erase reported", 150, 2, Closed, toTheEnd(8), 0, {finished("Data Erase OK")}},
             Case{"standby refused", 1001, 0, Closed, {{2, 0}}, 0, {failed(1, 6, 1)}},
             Case{"block 3 refused", 1001, 0, Closed, {{0, 0}, {0, 1}, {0, 2}, {2, 3}}, 0, {failed(3, 6, 2)}},
             Case{"refused again", 1001, 0, Closed, {{0, 0}, {2, 1}, {2, 1}}, 0, {failed(1, 6, 2)}},
             Case{"last block refused", 150, 0, Closed, {{0, 0}, {1, 1}}, 0, {failed(1, 1, 3)}},
             Case{"final refused", 150, 0, Closed, {{0, 0}, {0, 1}, {5, 2}}, 0, {failed(1, 1, 4)}},
             Case{"in view, flash written", 150, 0, InView, toTheEnd(2), 60, {}},
             Case{"in view, block refused", 1001, 0, InView, {{0, 0}, {2, 1}}, 0, {}},
             Case{"opened again, copy reported", 150, 1, OpenedAgain, toTheEnd(4), 0, {}},
             Case{"opened again, block refused", 1001, 0, OpenedAgain, {{0, 0}, {2, 1}}, 0, {}},
         }) {
        SCOPED_TRACE(c.what);
        nextCase();
        boxes.clear();
        started(c.length, c.actionIndex);
        if (c.dialog != InView)
            session.putOutOfSight(view);
        RecordingView newer;
        if (c.dialog == OpenedAgain)
            session.attach(newer);
        for (const Reply& r : c.replies)
            reply(r.result, r.value);
        for (int tick = 0; tick < c.flashTicks; ++tick)
            session.Timer1Timer();
        EXPECT_EQ(boxes.boxes(), c.boxes);
        session.detach(newer);
    }
}

// The operator session ends ("통신해제", a new login) at each step of an update: the timers stop,
// and nothing goes out afterwards, neither on a tick that was already queued nor on a late or
// repeated reply to any step. An update the controller has not reported done must be started
// again, and the log and the console say so once; the flash progress after the report just
// stops.
TEST_F(FirmwareUpdateTest, TheSessionsEndStopsTheUpdateAtEveryStep) {
    const QString stopped =
        QStringLiteral("Update stopped: the link was closed or another login began. Start the update again.");
    struct Case {
        const char* what;
        int length;
        bool start;
        QList<Reply> replies; // after the start
        int flashTicks;
        int step; // when the session ends
        bool resending;
        bool startAgain;
        QString box; // what the operator is told, whose dialog went with the operator session
    };
    const auto stoppedAt = [](int block, int blocks) {
        return QStringLiteral("Firmware update stopped at block %1 of %2: the link was closed or another "
                              "login began. Start the update again.")
            .arg(block)
            .arg(blocks);
    };
    using namespace update_step;
    for (const Case& c : {
             Case{"file loaded, not started", 1001, false, {}, 0, Idle, false, false, {}},
             Case{"standby reply awaited", 1001, true, {}, 0, Started, false, true, stoppedAt(1, 6)},
             Case{"controller already updating",
                  1001,
                  true,
                  {{1, 0}},
                  0,
                  Started,
                  false,
                  true,
                  stoppedAt(1, 6)},
             Case{"a block awaiting its resend",
                  1001,
                  true,
                  {{0, 0}, {0, 1}},
                  0,
                  Blocks,
                  true,
                  true,
                  stoppedAt(2, 6)},
             // A refused update was told when it was refused.
             Case{"block refused", 1001, true, {{0, 0}, {2, 1}}, 0, Blocks, false, true, {}},
             Case{"last block sent", 150, true, {{0, 0}}, 0, LastBlock, true, true, stoppedAt(1, 1)},
             Case{"final frame sent", 150, true, {{0, 0}, {0, 1}}, 0, Final, false, true, stoppedAt(1, 1)},
             Case{"final refused", 150, true, {{0, 0}, {0, 1}, {5, 2}}, 0, Final, false, true, {}},
             Case{"flash progress",
                  150,
                  true,
                  {{0, 0}, {0, 1}, {0, 2}},
                  10,
                  Idle,
                  false,
                  false,
                  QStringLiteral("Firmware update finished: Copy and Restart OK.")},
         }) {
        SCOPED_TRACE(c.what);
        nextCase();
        boxes.clear();
        if (c.start)
            started(c.length);
        else
            session.setFile(FileOf(c.length));
        for (const Reply& r : c.replies)
            reply(r.result, r.value);
        for (int tick = 0; tick < c.flashTicks; ++tick)
            session.Timer1Timer();
        ASSERT_EQ(session.state().UpdateStep, c.step);
        EXPECT_EQ(view.resendRunning, c.resending);
        EXPECT_EQ(view.flashRunning, c.flashTicks > 0);
        host.take();
        view.takeLog();

        QStringList traces;
        SetTraceSink([&traces](const QByteArray& line) { traces << QString::fromUtf8(line); });
        session.endWithOperatorSession();
        const QStringList said = c.startAgain ? QStringList{stopped} : QStringList{};
        EXPECT_EQ(view.takeLog(), said);
        EXPECT_EQ(traces, said);
        EXPECT_FALSE(view.resendRunning);
        EXPECT_FALSE(view.flashRunning);
        EXPECT_FALSE(session.isRunning());
        EXPECT_EQ(boxes.texts(), c.box.isEmpty() ? QStringList{} : QStringList{c.box});

        const QList<int> gauges = view.gauges;
        session.Timer2Timer();
        session.Timer1Timer();
        for (const int value : {0, 1, 2, 3, 4, 6, 8})
            for (const int result : {0, 1})
                EXPECT_TRUE(reply(result, value).isEmpty()) << "reply " << result << ", " << value;
        session.Timer2Timer();
        session.Timer1Timer();
        SetTraceSink({});
        EXPECT_TRUE(host.take().isEmpty());
        EXPECT_TRUE(view.log.isEmpty()) << view.log.join('|').toStdString();
        EXPECT_TRUE(traces == said) << traces.join('|').toStdString();
        EXPECT_EQ(view.gauges, gauges);
        EXPECT_FALSE(view.resendRunning);
        EXPECT_FALSE(view.flashRunning);
        EXPECT_EQ(session.state().UpdateStep, update_step::Idle);
    }
}

// ---- The file ----

class FedFiles : public FirmwareFileSource {
public:
    std::optional<QString> choose() override { return path; }
    Read read(const QString& p, qint64) override {
        readPaths << p;
        return result;
    }

    std::optional<QString> path;
    Read result{Read::Status::Ok, QByteArray("ABC")};
    QStringList readPaths;
};

TEST(FirmwareFile, NameRuleOnTheFilesOwnName) {
    struct Case {
        const char* path;
        bool loads;
    };
    for (const Case& c :
         {Case{"/fw/ABC123.hex", true}, Case{"/fw/ABC123.HEX", true}, Case{"ABC123.hex", true},
          Case{"/fw/ABC123.Hex", false}, Case{"/fw/ABC12X.hex", false}, Case{"/fw/XYABC123.hex", true},
          Case{"/fw/WBX100.HEX.hex", true}, Case{"/fw/ABC123.hex.old", true},
          Case{"/fw/QVN100.hex/notes.txt", false}, Case{"/fw/ABC123.bin", false},
          // The prefix may be shorter than three characters, or missing; the version may not.
          Case{"/fw/BC123.hex", true}, Case{"/fw/V100.hex", true}, Case{"/fw/V100.HEX", true},
          Case{"/fw/100.hex", true}, Case{"100.hex", true}, Case{"/fw/V1X0.hex", false},
          Case{"/fw/10.hex", false}, Case{"/fw/.hex", false}, Case{"/fw/QVN100/.hex", false},
          // The version is three of the digits 0 to 9: no sign, no blank, nothing else.
          Case{"/fw/V-10.hex", false}, Case{"/fw/V+10.hex", false}, Case{"/fw/-10.hex", false},
          Case{"/fw/1 0.hex", false}, Case{"/fw/V 10.hex", false}, Case{"/fw/V10 .hex", false},
          Case{"/fw/V\t10.hex", false}, Case{"/fw/V$10.hex", false}, Case{"/fw/V0x1.hex", false},
          Case{"/fw/V1.0.hex", false}, Case{"/fw/V1e2.hex", false}, Case{"/fw/V１００.hex", false},
          Case{"/fw/V١٠٠.hex", false},
          // The first ".HEX", else the first ".hex"; the name may go on after it.
          Case{"/fw/QVN100.hex.bak", true}, Case{"/fw/V-10.hex.100.hex", false},
          Case{"/fw/V-10.hex100.HEX", true}}) {
        SCOPED_TRACE(c.path);
        FedFiles files;
        files.path = QString::fromUtf8(c.path);
        const FirmwareLoad load = LoadFirmwareFile(files);
        EXPECT_EQ(load.outcome, c.loads ? FirmwareLoad::Outcome::Loaded : FirmwareLoad::Outcome::Refused);
        EXPECT_EQ(load.message, c.loads ? QString() : FirmwareNameRuleMessage());
        EXPECT_EQ(files.readPaths.isEmpty(), !c.loads) << "a refused name is not read";
    }
    EXPECT_EQ(FirmwareNameRuleMessage(),
              QStringLiteral(" 파일 열기 오류 !!!\r\n\r\n 파일 명명법이 틀립니다.\r\n\r\n"
                             " 예) WBX100.EXE ( 100 : 버전1.00) "));
}

TEST(FirmwareFile, CancelUnreadableAndTooLarge) {
    FedFiles files;
    EXPECT_EQ(LoadFirmwareFile(files).outcome, FirmwareLoad::Outcome::Cancelled);

    files.path = QStringLiteral("ABC123.hex");
    files.result = {FirmwareFileSource::Read::Status::Failed, {}};
    EXPECT_EQ(LoadFirmwareFile(files).message, FirmwareNameRuleMessage());

    files.result = {FirmwareFileSource::Read::Status::TooLarge, {}};
    EXPECT_EQ(LoadFirmwareFile(files).message, FirmwareTooLargeMessage());

    // 65,535 blocks fit the block words, one byte more does not.
    files.result = {FirmwareFileSource::Read::Status::Ok, QByteArray(13'107'000, 'x')};
    EXPECT_EQ(LoadFirmwareFile(files).outcome, FirmwareLoad::Outcome::Loaded);
    files.result.bytes.append('x');
    const FirmwareLoad tooLarge = LoadFirmwareFile(files);
    EXPECT_EQ(tooLarge.outcome, FirmwareLoad::Outcome::Refused);
    EXPECT_EQ(tooLarge.message, FirmwareTooLargeMessage());
    EXPECT_TRUE(tooLarge.bytes.isEmpty());
}

TEST(FirmwareFile, LengthAndChecksumLine) {
    EXPECT_EQ(FirmwareLengthLine({}), QStringLiteral("Length : 0 Byte /  Check Sum : 0x0000h"));
    EXPECT_EQ(FirmwareLengthLine(QByteArray::fromHex("0102FF")),
              QStringLiteral("Length : 3 Byte /  Check Sum : 0x0102h"));
    // 300 x 0xFF = 76,500, which wraps to 10,964.
    EXPECT_EQ(FirmwareLengthLine(QByteArray(300, '\xFF')),
              QStringLiteral("Length : 300 Byte /  Check Sum : 0x2AD4h"));
}

} // namespace
} // namespace qvn::udp
