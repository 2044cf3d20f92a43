#include "udpconsole/core/UdpScheduler.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/ManualLinkClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "udpconsole/core/SettingAck.h"
#include "udpconsole/core/StatusAnswers.h"
#include "udpconsole/core/UdpDispatcher.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UdpSenders.h"
#include "udpconsole/core/UdpTrace.h"

#include <gtest/gtest.h>

#include <map>

namespace qvn::udp {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// A reply of size bytes with code at 4-7 (magic left 0: it is not examined).
QByteArray reply(quint32 replyCode, int size, const QByteArray& after = {}) {
    QByteArray bytes = QByteArray(4, '\0') + IntToBytes(int(replyCode), 4) + after;
    bytes.append(QByteArray(qMax(0, size - int(bytes.size())), '\0'));
    return bytes.left(size);
}

// Records every call of the senders, the scheduler and the dispatcher as one text.
class RecordingUdpHost : public UdpHost {
public:
    void SendToController(const QByteArray& frame) override { calls << "send " + frame.toHex().toUpper(); }
    QString controllerAddress() const override { return controller; }
    void traceSend(const QString& line) override { calls << "Memo2 " + line; }
    void traceReceive(const QString& line) override { calls << "memo1 " + line; }
    void clearTraces() override { calls << QStringLiteral("clearTraces"); }
    qsizetype traceCharacters() const override { return memoCharacters; }
    void setSchedulerInterval(int milliseconds) override {
        calls << QStringLiteral("interval %1").arg(milliseconds);
        intervalMs = milliseconds;
    }
    bool settingsDialogOpen() const override { return dialogOpen; }
    void StatusReply_Display(const QByteArray& r) override {
        calls << QStringLiteral("StatusReply_Display %1").arg(r.size());
    }
    void ReFusing(const QByteArray& r) override { calls << QStringLiteral("ReFusing %1").arg(r.size()); }
    void Log_Count(int records) override { calls << QStringLiteral("Log_Count %1").arg(records); }
    bool Log_Receive(const QByteArray& r) override {
        calls << QStringLiteral("Log_Receive %1").arg(r.size());
        return true;
    }

    QStringList take() { return std::exchange(calls, {}); }

    QString controller = QStringLiteral("192.168.30.70");
    bool dialogOpen = true;
    qsizetype memoCharacters = 0;
    int intervalMs = 500;
    QStringList calls;
};

class UdpLinkTest : public ::testing::Test {
protected:
    UdpLinkTest() {
        SetTraceSink([this](const QByteArray& line) { consoleLines << QString::fromUtf8(line); });
    }
    ~UdpLinkTest() override { SetTraceSink({}); }

    // One Timer1 tick, its interval after the one before; returns the host calls it made.
    QStringList tick() {
        linkClock.advance(host.intervalMs);
        scheduler.tick();
        return host.take();
    }

    // The frames sent by n ticks, "-" for a tick that sent none.
    QStringList sentByTicks(int n) {
        QStringList perTick;
        for (int i = 0; i < n; ++i) {
            const QStringList sent = tick().filter(QStringLiteral("send "));
            perTick << (sent.isEmpty() ? QStringLiteral("-") : sent.join(QStringLiteral("; ")));
        }
        return perTick;
    }

    Received fromController(const QByteArray& datagram) {
        return dispatcher.receive(QStringLiteral("192.168.30.70"), ControllerPort, datagram);
    }

    test::ManualLinkClock linkClock;
    UdpMainState state;
    RecordingUdpHost host;
    UdpSenders senders{state, host};
    UdpScheduler scheduler{state, host, senders};
    UdpDispatcher dispatcher{state, host};
    test::RecordingNotifier boxes;
    QStringList consoleLines;
};

// ---- Scheduler and senders, tick by tick ----

TEST_F(UdpLinkTest, PollingTickTracesNumbersAndSendsTheStatusRequest) {
    EXPECT_EQ(tick(), (QStringList{"interval 500", "Memo2 <0> CCCCAAAA0042125300000000",
                                   "send CCCCAAAA0042125300000000"}));
    EXPECT_EQ(tick(), (QStringList{"interval 500", "Memo2 <1> CCCCAAAA0042125300010000",
                                   "send CCCCAAAA0042125300010000"}));
    EXPECT_EQ(consoleLines, (QStringList{"RectMode >>  [ 00 ]", "RectMode >>  [ 00 ]"}));
    EXPECT_EQ(state.SendCount, 2);
    EXPECT_EQ(state.FrameSeq, 2);
}

// One console line per tick whatever the state; states without a request send nothing.
TEST_F(UdpLinkTest, EveryTickWritesItsConsoleLineAndOnlyKnownStatesSend) {
    struct Case {
        quint8 mode;
        const char* line;
        bool sends;
    };
    for (const Case& c : {Case{0, "RectMode >>  [ 00 ]", true}, Case{15, "RectMode >>  [ 0F ]", true},
                          Case{20, "RectMode >>  [ 14 ]", false}, Case{1, "RectMode >>  [ 01 ]", false},
                          Case{16, "RectMode >>  [ 10 ]", false}, Case{255, "RectMode >>  [ FF ]", false}}) {
        state.RectMode = c.mode;
        consoleLines.clear();
        EXPECT_EQ(sentByTicks(1) != QStringList{"-"}, c.sends) << int(c.mode);
        EXPECT_EQ(consoleLines, QStringList{c.line});
        EXPECT_EQ(state.RectMode, c.mode);
    }
}

TEST_F(UdpLinkTest, SettingStateSendsItsFrameOnceThenPausesWhileTheDialogIsOpen) {
    struct Case {
        quint8 mode;
        QByteArray UdpMainState::*payload;
        const char* frame;
    };
    for (const Case& c :
         {Case{rect_mode::IpSetting, &UdpMainState::IPSetData, "CCCCAAAA00987654"},
          Case{rect_mode::AclSetting, &UdpMainState::ACLSetData, "CCCCAAAA00983210"},
          Case{rect_mode::AlarmSetting, &UdpMainState::AlarmSetData, "CCCCAAAA00981234"},
          Case{rect_mode::OperateSetting, &UdpMainState::OperateSetData, "CCCCAAAA00985678"}}) {
        state.*(c.payload) = hex("0102030405060708090A0B0C");
        state.RectMode = c.mode;
        const QString frame = QString::fromLatin1(c.frame) + "0102030405060708090A0B0C";
        EXPECT_EQ(tick(), (QStringList{"interval 500", "Memo2 <0> " + frame, "send " + frame}))
            << int(c.mode);
        EXPECT_EQ(state.RectMode, rect_mode::Paused);
        EXPECT_EQ(state.*(c.payload), hex("0102030405060708090A0B0C"));
        EXPECT_EQ(sentByTicks(3), QStringList(3, QStringLiteral("-")));
        EXPECT_EQ(consoleLines.last(), QStringLiteral("RectMode >>  [ 14 ]"));
        state.SendCount = 0;
    }
    EXPECT_EQ(state.FrameSeq, 0); // setting frames carry no sequence number
}

// The dialog closed between its OK and the next tick: polling resumes instead of pausing for good.
TEST_F(UdpLinkTest, SettingFrameAfterItsDialogClosedReturnsToPolling) {
    host.dialogOpen = false;
    state.AlarmSetData = hex("00000000000000000000");
    state.RectMode = rect_mode::AlarmSetting;
    EXPECT_EQ(sentByTicks(2),
              (QStringList{"send CCCCAAAA0098123400000000000000000000", "send CCCCAAAA0042125300000000"}));
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
}

// The turn counter is not reset by a new download: the first count request goes out on the
// second tick from 0, on the first tick from 1. A count request on the link waits a second (ten
// ticks) for its answer before it goes again.
TEST_F(UdpLinkTest, CountRequestOnASecondTickAt100MsAndAgainOnlyAfterItsWait) {
    state.RectMode = rect_mode::LogCount;
    state.FrameSeq = 5;
    EXPECT_EQ(tick(), QStringList{"interval 100"});
    EXPECT_EQ(tick(), (QStringList{"interval 100",
                                   "Memo2 <0> CCCCAAAA00123456000501"
                                   "0000",
                                   "send CCCCAAAA00123456000501"
                                   "0000"}));
    EXPECT_EQ(sentByTicks(10), QStringList(9, QStringLiteral("-")) << "send CCCCAAAA00123456000601"
                                                                      "0000");
    EXPECT_TRUE(consoleLines.contains(QStringLiteral("No reply within 1000 ms: the request is asked again")));
    EXPECT_EQ(sentByTicks(1), QStringList{"-"});
    EXPECT_EQ(state.CountRequestTurns, 1);

    // Its answer came, the window was closed and a new download starts.
    state.HistoryActive = 1;
    fromController(reply(code::AckLog, 11, hex("010003")));
    state.RectMode = rect_mode::LogCount;
    EXPECT_EQ(sentByTicks(1), QStringList{"send CCCCAAAA00123456000701"
                                          "0000"});
}

TEST_F(UdpLinkTest, RecordRequestsAskHistoryTotalMinusIndexWithoutTouchingTheInterval) {
    struct Case {
        int total;
        int index;
        const char* tail;
    };
    state.RectMode = rect_mode::LogRecords;
    for (const Case& c : {Case{3, 1, "020002"}, Case{3, 2, "020001"}, Case{3, 3, "020000"},
                          Case{25, 1, "020018"}, Case{65535, 1, "02FFFE"}}) {
        state.HistoryTotal = c.total;
        state.HistoryIndex = c.index;
        state.LogRequest = {}; // no request of the case before awaits its answer
        const QStringList calls = tick();
        ASSERT_EQ(calls.size(), 2) << calls.join(" | ").toStdString();
        EXPECT_TRUE(calls.at(1).endsWith(c.tail)) << calls.at(1).toStdString();
    }
}

// Status and log requests share one counter; nothing else moves it.
TEST_F(UdpLinkTest, StatusAndLogRequestsShareTheSequence) {
    state.FrameSeq = 5;
    senders.Log_request(LogSubCount, 0);
    senders.IP_Setting();
    senders.Status_request();
    senders.Log_request(LogSubRecord, 299);
    EXPECT_EQ(host.take().filter("send "),
              (QStringList{"send CCCCAAAA00123456000501"
                           "0000",
                           "send CCCCAAAA00987654", "send CCCCAAAA0042125300060000",
                           "send CCCCAAAA00123456000702"
                           "012B"}));
}

// Only the status request keeps the memos short, and it does so before its own line.
TEST_F(UdpLinkTest, StatusRequestAloneAppliesTheTraceLimit) {
    struct Case {
        const char* what;
        void (UdpSenders::*send)();
        int sendCount;
        int recvCount;
        bool clears;
    };
    for (const Case& c :
         {Case{"status, send count above", &UdpSenders::Status_request, 1001, 0, true},
          Case{"status, receive count above", &UdpSenders::Status_request, 3, 1001, true},
          Case{"status, both at the limit", &UdpSenders::Status_request, 1000, 1000, false},
          Case{"setting, send count above", &UdpSenders::Operate_Setting, 1001, 1001, false}}) {
        state.SendCount = c.sendCount;
        state.RecvCount = c.recvCount;
        (senders.*(c.send))();
        const QStringList calls = host.take();
        EXPECT_EQ(calls.first() == "clearTraces", c.clears) << c.what;
        EXPECT_TRUE(calls.filter("Memo2 ").first().startsWith(
            QStringLiteral("Memo2 <%1> ").arg(c.clears ? 0 : c.sendCount)))
            << c.what;
        EXPECT_EQ(state.SendCount, c.clears ? 1 : c.sendCount + 1) << c.what;
        EXPECT_EQ(state.RecvCount, c.clears ? 0 : c.recvCount) << c.what;
    }
}

// ---- Receive dispatch, datagram by datagram ----

TEST_F(UdpLinkTest, EachReplyActsByItsCodeOnlyWhenLongEnough) {
    struct Case {
        const char* what;
        QByteArray datagram;
        Received outcome;
        const char* call;
    };
    state.RectMode = rect_mode::Paused;
    const Case cases[] = {
        {"status", reply(code::AckStatus, 311), Received::Status, "StatusReply_Display 311"},
        {"status with bytes beyond", reply(code::AckStatus, 320), Received::Status,
         "StatusReply_Display 320"},
        {"status one byte short", reply(code::AckStatus, 310), Received::TracedOnly, nullptr},
        {"update", reply(code::AckUpdate, 12), Received::Update, "ReFusing 12"},
        {"update short", reply(code::AckUpdate, 11), Received::TracedOnly, nullptr},
        {"record", reply(code::AckLog, 35, hex("02")), Received::LogRecord, "Log_Receive 35"},
        {"record short", reply(code::AckLog, 34, hex("02")), Received::TracedOnly, nullptr},
        {"log without sub", reply(code::AckLog, 8), Received::TracedOnly, nullptr},
        {"log sub 3", reply(code::AckLog, 35, hex("03")), Received::TracedOnly, nullptr},
        {"unknown code", reply(0x00421226, 311), Received::TracedOnly, nullptr},
        {"five bytes", hex("CCCCAAAA00"), Received::TracedOnly, nullptr},
        {"code cut short", reply(code::AckStatus, 7), Received::TracedOnly, nullptr},
        {"empty", QByteArray(), Received::TracedOnly, nullptr},
    };
    int line = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(fromController(c.datagram), c.outcome) << c.what;
        // Longer than any reply: traced by its head (the trace lines' own test below).
        const QString traced = c.datagram.size() > reply_length::Status
                                   ? QStringLiteral("<%1> ").arg(line) + HexHead(c.datagram)
                                   : NumberedTraceLine(line, c.datagram);
        ++line;
        QStringList expected{"memo1 " + traced};
        if (c.call)
            expected << c.call;
        EXPECT_EQ(host.take(), expected) << c.what;
        EXPECT_EQ(state.RecvData, c.datagram) << c.what;
    }
    EXPECT_EQ(state.RectMode, rect_mode::Paused);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Shown whatever the state: also when polling has resumed since the dialog closed.
TEST_F(UdpLinkTest, SettingAcknowledgementsShowTheSuccessBox) {
    host.dialogOpen = false;
    struct Case {
        void (UdpSenders::*send)();
        quint32 ack;
    };
    for (const Case& c :
         {Case{&UdpSenders::IP_Setting, code::AckIpSet}, Case{&UdpSenders::ACL_Setting, code::AckAclSet},
          Case{&UdpSenders::Alarm_Setting, code::AckAlarmSet},
          Case{&UdpSenders::Operate_Setting, code::AckOperateSet}}) {
        const quint32 ack = c.ack;
        (senders.*(c.send))();
        boxes.clear();
        EXPECT_EQ(fromController(reply(ack, 8)), Received::SettingAck) << ack;
        EXPECT_EQ(boxes.boxes(), (QList<test::RecordingNotifier::Box>{
                                     {Notifier::Kind::Information, QStringLiteral(" Setting Sucess!!")}}));
    }
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
}

// Success is reported once for each setting frame sent, and only by the acknowledgement of its
// own kind: one nobody awaits (never sent, of another kind, a repeat) shows no box. A frame sent
// while another awaits its acknowledgement (the dialogs never do it) ends that wait: only the
// frame sent last is awaited.
TEST_F(UdpLinkTest, SettingAcknowledgementNobodyAwaitsShowsNoBox) {
    struct Case {
        const char* what;
        QList<void (UdpSenders::*)()> sent;
        QList<quint32> acks;
        int successes;
    };
    const Case cases[] = {
        {"nothing sent", {}, {code::AckIpSet, code::AckAclSet, code::AckAlarmSet, code::AckOperateSet}, 0},
        {"another kind sent", {&UdpSenders::ACL_Setting}, {code::AckIpSet, code::AckOperateSet}, 0},
        {"acknowledged twice", {&UdpSenders::Alarm_Setting}, {code::AckAlarmSet, code::AckAlarmSet}, 1},
        {"sent twice",
         {&UdpSenders::IP_Setting, &UdpSenders::IP_Setting},
         {code::AckIpSet, code::AckIpSet, code::AckIpSet},
         1},
    };
    for (const Case& c : cases) {
        state = UdpMainState{};
        boxes.clear();
        for (void (UdpSenders::*send)() : c.sent)
            (senders.*send)();
        // The frames go out as before: the controller receives nothing new.
        EXPECT_EQ(host.take().filter(QStringLiteral("send ")).size(), c.sent.size()) << c.what;
        int successes = 0;
        for (const quint32 ack : c.acks) {
            const Received outcome = fromController(reply(ack, 8));
            successes += outcome == Received::SettingAck ? 1 : 0;
            EXPECT_NE(outcome, Received::Dropped) << c.what;
        }
        EXPECT_EQ(successes, c.successes) << c.what;
        EXPECT_EQ(boxes.texts().count(QStringLiteral(" Setting Sucess!!")), c.successes) << c.what;
        host.take();
    }
}

// Each setting frame gets one box, whatever becomes of its acknowledgement. Events, one letter
// each, with the dialog open (the link paused between frames):
//   I, A  the OK of the IP or alarm dialog, through the main window's gate, and the tick that
//         sends its frame when the OK was not refused
//   t     a tick of Timer1 (500 ms)
//   i, a  an IP or alarm acknowledgement arrives
//   x     "통신해제"
TEST_F(UdpLinkTest, EachSettingFrameGetsOneBox) {
    using Box = test::RecordingNotifier::Box;
    const Box success{Notifier::Kind::Information, QStringLiteral(" Setting Sucess!!")};
    const Box failure{Notifier::Kind::Error, QStringLiteral(" Setting Fail!!")};
    const Box refused{
        Notifier::Kind::Warning,
        QStringLiteral("The setting made before is still being written: this one was not sent. Set it "
                       "again once that setting's result has shown.")};
    const QString earlier =
        QStringLiteral("\n(the setting made before; the one refused meanwhile was not sent)");
    const Box successOfEarlier{success.kind, success.text + earlier};
    const Box failureOfEarlier{failure.kind, failure.text + earlier};
    struct Case {
        const char* what;
        const char* events;
        QList<Box> boxes;
    };
    const Case cases[] = {
        {"acknowledged", "Iitttttt", {success}},
        {"acknowledged twice", "Iiitttt", {success}},
        {"acknowledged 1.5 s late", "Ittti", {success}},
        {"lost: nothing told before its wait has run out", "Ittt", {}},
        {"lost", "Itttttttt", {failure}},
        {"lost, then the next acknowledged twice", "IttttAaatttt", {failure, success}},
        {"acknowledged after its wait ran out", "Itttti", {failure}},
        {"an acknowledgement of another kind", "Iatttti", {failure}},
        {"acknowledged, then the next one", "IiAattttt", {success, success}},
        {"the link closed while it awaits", "Itxtttti", {failure}},
        {"the link closed after its acknowledgement", "Iixtttt", {success}},
        {"an OK while it awaits is refused", "IAiatttt", {refused, successOfEarlier}},
        {"refused, then lost", "IAtttta", {refused, failureOfEarlier}},
        {"refused, lost, then the next one", "IAttttAa", {refused, failureOfEarlier, success}},
        {"nothing sent", "iattttx", {}},
    };
    host.dialogOpen = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        state = UdpMainState{};
        state.RectMode = rect_mode::Paused; // as the dialog's opener leaves it
        boxes.clear();
        for (const char* event = c.events; *event; ++event) {
            switch (*event) {
            case 'I':
            case 'A':
                if (RefuseSettingWhileAwaited(state))
                    break;
                state.IPSetData = state.AlarmSetData = hex("0102");
                state.RectMode = *event == 'I' ? rect_mode::IpSetting : rect_mode::AlarmSetting;
                ASSERT_EQ(sentByTicks(1).size(), 1);
                ASSERT_EQ(state.RectMode, rect_mode::Paused);
                break;
            case 't':
                ASSERT_EQ(sentByTicks(1), QStringList{"-"});
                break;
            case 'i':
            case 'a':
                fromController(reply(*event == 'i' ? code::AckIpSet : code::AckAlarmSet, 8));
                break;
            case 'x':
                CutSettingAckWait(state);
                break;
            }
        }
        EXPECT_EQ(boxes.boxes(), c.boxes);
        host.take();
    }
}

// The acknowledgement's wait follows what the link's answers took lately, status replies
// included: after status replies 2.5 s late, the first setting's acknowledgement 2.5 s late is its
// answer. On a quick link the wait is its floor of 2 s.
TEST_F(UdpLinkTest, TheAcknowledgementsWaitFollowsTheStatusReplies) {
    struct Case {
        int statusReplyMs;
        QString box;
    };
    for (const Case& c :
         {Case{2500, QStringLiteral(" Setting Sucess!!")}, Case{0, QStringLiteral(" Setting Fail!!")}}) {
        SCOPED_TRACE(c.statusReplyMs);
        state = UdpMainState{};
        boxes.clear();
        std::multimap<qint64, QByteArray> onTheWay; // arrival time -> reply
        const auto tickAndDeliver = [&] {
            const qint64 tickAt = linkClock.nowMs + host.intervalMs;
            while (!onTheWay.empty() && onTheWay.begin()->first <= tickAt) {
                linkClock.nowMs = onTheWay.begin()->first;
                fromController(onTheWay.begin()->second);
                onTheWay.erase(onTheWay.begin());
            }
            linkClock.nowMs = tickAt;
            const bool sentStatus = !tick().filter(QStringLiteral("send CCCCAAAA00421253")).isEmpty();
            if (sentStatus)
                onTheWay.emplace(linkClock.nowMs + c.statusReplyMs,
                                 reply(code::AckStatus, reply_length::Status));
        };
        state.RectMode = rect_mode::Poll;
        for (int tick = 0; tick < 52; ++tick) // 26 s of polling
            tickAndDeliver();
        state.AlarmSetData = hex("0102");
        state.RectMode = rect_mode::AlarmSetting;
        host.dialogOpen = true;
        tickAndDeliver();
        ASSERT_EQ(state.RectMode, rect_mode::Paused);
        onTheWay.emplace(linkClock.nowMs + 2500, reply(code::AckAlarmSet, 8));
        for (int tick = 0; tick < 20; ++tick)
            tickAndDeliver();
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
        host.take();
    }
}

// A status reply is taken to answer the oldest status request unanswered; one older than the
// longest wait is no longer counted on, and a reply nobody waits for teaches nothing.
TEST_F(UdpLinkTest, StatusRepliesTeachThePaceInTheOrderOfTheirRequests) {
    StatusReplyCame(state);
    EXPECT_EQ(state.Pace.linkMs(), 0) << "no request";
    StatusRequestWritten(state);
    linkClock.advance(500);
    StatusRequestWritten(state);
    linkClock.advance(1000);
    StatusReplyCame(state);
    EXPECT_EQ(state.Pace.linkMs(), 3000) << "the first request's, 1.5 s";
    StatusReplyCame(state);
    EXPECT_EQ(state.Pace.linkMs(), 2250) << "the second's, 1 s, lowers it a quarter";
    StatusRequestWritten(state);
    linkClock.advance(MaxReplyWaitMs + 1);
    StatusRequestWritten(state);
    linkClock.advance(100);
    StatusReplyCame(state);
    EXPECT_EQ(state.StatusRequestsOnLink.size(), 0) << "the one past the longest wait is dropped";
    EXPECT_EQ(state.Pace.linkMs(), 1688);
    StatusRequestWritten(state);
    ForgetStatusRequests(state);
    StatusReplyCame(state);
    EXPECT_EQ(state.Pace.linkMs(), 1688) << "the link was closed";
}

class UdpLogDownloadTest : public UdpLinkTest {
protected:
    UdpLogDownloadTest() {
        state.HistoryIndex = 1;
        state.HistoryActive = 1;
        state.AutoRequest = 1;
        state.RectMode = rect_mode::LogCount;
    }
    static QByteArray countReply(int records) {
        return reply(code::AckLog, 11, hex("01") + IntToBytes(records, 2));
    }
};

TEST_F(UdpLogDownloadTest, CountWithRecordsStartsTheRecordPhase) {
    EXPECT_EQ(fromController(countReply(25)), Received::LogCount);
    EXPECT_EQ(host.take().last(), QStringLiteral("Log_Count 25"));
    EXPECT_EQ(state.HistoryTotal, 25);
    EXPECT_EQ(state.RectMode, rect_mode::LogRecords);
    EXPECT_EQ(sentByTicks(1), QStringList{"send CCCCAAAA00123456000002"
                                          "0018"});
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(UdpLogDownloadTest, CountOfZeroShowsItsBoxAndPollingResumes) {
    EXPECT_EQ(fromController(countReply(0)), Received::LogCount);
    EXPECT_EQ(host.take().last(), QStringLiteral("Log_Count 0"));
    EXPECT_EQ(boxes.boxes(), (QList<test::RecordingNotifier::Box>{
                                 {Notifier::Kind::Message, QStringLiteral("Log data가 없습니다.")}}));
    EXPECT_EQ(state.RectMode, rect_mode::Poll);
    EXPECT_EQ(state.AutoRequest, 0);
    EXPECT_EQ(tick(), (QStringList{"interval 500", "Memo2 <0> CCCCAAAA0042125300000000",
                                   "send CCCCAAAA0042125300000000"}));
}

// A count that no download waits for is traced only: acting on it would start record
// requests that never end.
TEST_F(UdpLogDownloadTest, CountNobodyAwaitsIsTracedOnly) {
    struct Case {
        const char* what;
        int active;
        quint8 mode;
        int size;
    };
    for (const Case& c : {Case{"window closed, polling", 0, rect_mode::Poll, 11},
                          Case{"window closed while counting", 0, rect_mode::LogCount, 11},
                          Case{"second reply, records running", 1, rect_mode::LogRecords, 11},
                          Case{"download over, dialog open", 1, rect_mode::Paused, 11},
                          Case{"awaited but cut short", 1, rect_mode::LogCount, 10}}) {
        state.HistoryActive = c.active;
        state.RectMode = c.mode;
        state.HistoryTotal = 7;
        EXPECT_EQ(fromController(countReply(3).left(c.size)), Received::TracedOnly) << c.what;
        EXPECT_EQ(host.take().size(), 1) << c.what;
        EXPECT_EQ(state.RectMode, c.mode) << c.what;
        EXPECT_EQ(state.HistoryTotal, 7) << c.what;
        EXPECT_EQ(state.AutoRequest, 1) << c.what;
    }
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// Only the controller's datagrams are acted on; the rest is traced as dropped and leaves
// RecvData alone. The comparison is by address value, not by text.
TEST_F(UdpLinkTest, DatagramsFromAnotherAddressAreDropped) {
    struct Case {
        const char* from;
        const char* controller;
        bool accepted;
    };
    for (const Case& c :
         {Case{"192.168.30.70", "192.168.30.70", true}, Case{"::ffff:192.168.30.70", "192.168.30.70", true},
          Case{"192.168.30.70", " 192.168.030.070 ", true}, Case{"192.168.30.71", "192.168.30.70", false},
          Case{"10.0.0.1", "192.168.30.70", false}, Case{"192.168.30.70", "", false},
          Case{"192.168.30.70", "192.168.30", false}, Case{"192.168.30.70", "192.168.30.700", false},
          Case{"fe80::1", "192.168.30.70", false}}) {
        host.controller = QString::fromLatin1(c.controller);
        state.SettingAck = {}; // the frame of the case before is no longer awaited
        senders.IP_Setting();
        host.take();
        state.RecvData = "before";
        state.RecvCount = 4;
        const Received outcome =
            dispatcher.receive(QString::fromLatin1(c.from), 8192, reply(code::AckIpSet, 8));
        EXPECT_EQ(outcome, c.accepted ? Received::SettingAck : Received::Dropped)
            << c.from << " / " << c.controller;
        EXPECT_EQ(boxes.boxes().size(), c.accepted ? 1 : 0) << c.from << " / " << c.controller;
        EXPECT_EQ(state.RecvData, c.accepted ? reply(code::AckIpSet, 8) : QByteArray("before"));
        EXPECT_EQ(state.RecvCount, 5);
        const QStringList calls = host.take();
        ASSERT_EQ(calls.size(), 1);
        EXPECT_EQ(calls.first(), c.accepted
                                     ? QStringLiteral("memo1 <4> 0000000000987611")
                                     : QStringLiteral("memo1 <4> dropped, from %1:8192: 0000000000987611")
                                           .arg(QString::fromLatin1(c.from)));
        boxes.clear();
    }
}

// What nobody vouches for is traced by its length and first bytes: a stranger's datagram of
// any size, and one of the controller's longer than the status reply (still acted on). The
// status reply itself is traced whole.
TEST_F(UdpLinkTest, UntrustedDatagramsAreTracedByTheirHead) {
    struct Case {
        const char* what;
        const char* from;
        QByteArray datagram;
        QString line;
        Received outcome;
    };
    const QByteArray big = reply(code::AckStatus, 65000);
    const Case cases[] = {
        {"stranger, 16 bytes", "10.0.0.9", hex("CCCCAAAA0042122500112233445566FF"),
         "<0> dropped, from 10.0.0.9:8192: CCCCAAAA0042122500112233445566FF", Received::Dropped},
        {"stranger, 17 bytes", "10.0.0.9", hex("CCCCAAAA0042122500112233445566FF77"),
         "<1> dropped, from 10.0.0.9:8192: CCCCAAAA0042122500112233445566FF... (17 bytes)",
         Received::Dropped},
        {"stranger, 64 KB", "10.0.0.9", big,
         "<2> dropped, from 10.0.0.9:8192: 00000000004212250000000000000000... (65000 bytes)",
         Received::Dropped},
        {"controller, status", "192.168.30.70", reply(code::AckStatus, 311),
         NumberedTraceLine(3, reply(code::AckStatus, 311)), Received::Status},
        {"controller, 64 KB", "192.168.30.70", big, "<4> 00000000004212250000000000000000... (65000 bytes)",
         Received::Status},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dispatcher.receive(QString::fromLatin1(c.from), ControllerPort, c.datagram), c.outcome)
            << c.what;
        const QStringList traced = host.take().filter(QStringLiteral("memo1 "));
        ASSERT_EQ(traced.size(), 1) << c.what;
        EXPECT_EQ(traced.first(), "memo1 " + c.line) << c.what;
    }
}

// Either counter above 1000 lines or a memo above the character limit empties both memos.
TEST_F(UdpLinkTest, TraceLimitCountsLinesAndCharacters) {
    struct Case {
        int recvCount;
        int sendCount;
        qsizetype characters;
        bool clears;
    };
    for (const Case& c : {Case{1000, 1000, TraceCharacterLimit, false}, Case{1001, 0, 0, true},
                          Case{0, 1001, 0, true}, Case{3, 4, TraceCharacterLimit + 1, true}}) {
        state.RecvCount = c.recvCount;
        state.SendCount = c.sendCount;
        host.memoCharacters = c.characters;
        TraceLimit(state, host);
        EXPECT_EQ(host.take(), c.clears ? QStringList{"clearTraces"} : QStringList{})
            << c.recvCount << " " << c.sendCount << " " << c.characters;
        EXPECT_EQ(state.RecvCount, c.clears ? 0 : c.recvCount);
        EXPECT_EQ(state.SendCount, c.clears ? 0 : c.sendCount);
    }
}

// A dropped datagram changes no state: a count from elsewhere does not start the record phase.
TEST_F(UdpLogDownloadTest, ForeignCountReplyStartsNothing) {
    EXPECT_EQ(dispatcher.receive(QStringLiteral("192.168.30.99"), ControllerPort, countReply(3)),
              Received::Dropped);
    EXPECT_EQ(state.RectMode, rect_mode::LogCount);
    EXPECT_EQ(state.HistoryTotal, 0);
}

// The receive trace is numbered before the limit is applied; the limit then restarts it.
TEST_F(UdpLinkTest, ReceiveTraceLimitAfterTheLine) {
    struct Case {
        int recvCount;
        int sendCount;
        bool clears;
        int recvAfter;
    };
    for (const Case& c : {Case{1000, 0, false, 1001}, Case{1001, 0, true, 1}, Case{5, 1001, true, 1}}) {
        state.RecvCount = c.recvCount;
        state.SendCount = c.sendCount;
        fromController(hex("CCCC"));
        QStringList expected{QStringLiteral("memo1 <%1> CCCC").arg(c.recvCount)};
        if (c.clears)
            expected << QStringLiteral("clearTraces");
        EXPECT_EQ(host.take(), expected) << c.recvCount << " " << c.sendCount;
        EXPECT_EQ(state.RecvCount, c.recvAfter);
        EXPECT_EQ(state.SendCount, c.clears ? 0 : c.sendCount);
    }
}

} // namespace
} // namespace qvn::udp
