// The console on a slow link, against the simulator through its real serial port and TCP client,
// connected as the operator connects: one request on the link at a time, each waited for as long
// as the link takes, so that a radio serial link whose replies come 300 ms late connects, polls
// and downloads a history with every record asked once, and a cellular TCP link whose replies
// come 2 s late takes a whole settings batch, its closing write included. A wait keeps its whole
// time from the moment its request is written, and on TCP a poll's answer to its earlier asking is
// its answer. The simulator's traffic log is the witness of what went over the link.
#include "console/core/ModbusFrame.h"
#include "console/core/RequestScheduler.h"
#include "console/forms/dialogs/Alarm_Point.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "shared/forms/HistoryWindow.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/SpeedButton.h"
#include "shared/history/HistoryRecords.h"
#include "tests/console/DialogConnect.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TrafficLog.h"
#include "tools/controller-sim/HistoryLogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace qvn {
namespace {

using test::LoggedFrame;
using test::ReadTrafficLog;
using test::SimProcess;

// Generous: a connect sequence of seven requests and a few polls on a link of 2 s replies.
constexpr int SlowLinkWaitMs = 90000;

class SlowLinkEndToEnd : public ::testing::Test {
protected:
    SlowLinkEndToEnd() { form.state.LoggedIn = 1; } // the operator the dialogs write for
    ~SlowLinkEndToEnd() override { DestroyForms(); }

    void connectSerial(const QString& path) {
        test::ConnectSerialThroughTheDialog(form, path);
        ASSERT_TRUE(form.ComPort11->isOpen()) << form.ComPort11->errorString().toStdString();
    }
    void connectTcp(const QHostAddress& address, quint16 port) {
        test::ConnectThroughTheDialog(form, port, address);
        ASSERT_TRUE(form.IdTCPClient1->isConnected());
    }

    // The simulator on TCP at address, its replies delayMs late, and the console connected to it
    // with its status page filled.
    void startOnTcp(const char* address, int delayMs = 0) {
        const QHostAddress host(QString::fromLatin1(address));
        ASSERT_TRUE(sim.startTcp(
            host, {QStringLiteral("--delay"), QString::number(delayMs), QStringLiteral("--log"), log}));
        ASSERT_NO_FATAL_FAILURE(connectTcp(host, sim.tcpPort()));
        ASSERT_NO_FATAL_FAILURE(waitForTheStatusPage());
    }

    // The TCP operating dialog's OK with the float voltage and the battery capacity ticked: a
    // batch that ends with its closing write.
    void sendCapacityBatch(TfrmTCP_Alarm_Point& operating) {
        operating.show();
        for (const char* box : {"ckbFLV", "ckbB_CAPA"})
            operating.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
        operating.findChild<SpeedButton*>(QStringLiteral("BitBtnOK"))->click();
        ASSERT_TRUE(form.WritesPending());
        ASSERT_EQ(form.state.FinalWritePending, 1);
    }

    void waitForTheStatusPage() {
        const auto shown = [&] {
            return form.state.RectMode == rect_mode::Poll && form.state.InputRegs[7] == 220 &&
                   form.state.NetRegs[1] == 2;
        };
        ASSERT_TRUE(QTest::qWaitFor(shown, SlowLinkWaitMs)) << "RectMode " << int(form.state.RectMode);
        EXPECT_FALSE(form.GroupBox1->isHidden());
    }

    // The link carried one request at a time: every request the simulator got came after the
    // reply to the one before it (the simulator logs a reply as it leaves). From the first
    // request that startsCount on, when given: a link slower than the first waits has some
    // requests asked again before the waits have learnt it.
    void expectOneRequestAtATime(const std::function<bool(const QByteArray&)>& startsCount = {}) const {
        bool counting = !startsCount;
        int requestsInARow = 0;
        int mostInARow = 0;
        for (const LoggedFrame& frame : ReadTrafficLog(log)) {
            counting = counting || (frame.request && startsCount(frame.bytes));
            if (!counting)
                continue;
            requestsInARow = frame.request ? requestsInARow + 1 : 0;
            mostInARow = std::max(mostInARow, requestsInARow);
        }
        EXPECT_EQ(mostInARow, 1) << "a request went out while another waited for its reply";
    }

    // Sends a control line and waits for the simulator to take it.
    void control(const QString& line) {
        sim.sendControl(line);
        QString answer;
        ASSERT_TRUE(sim.nextOutputLine(&answer)) << line.toStdString();
        ASSERT_EQ(answer, QStringLiteral("ok")) << line.toStdString();
    }

    // How long after the last request the log shows carrying request (a PDU, or its start) the
    // simulator sent the reply after it; -1 when the log shows no such pair.
    int loggedReplyDelayMs(const QByteArray& request) const {
        int delayMs = -1;
        const QList<LoggedFrame> frames = ReadTrafficLog(log);
        for (qsizetype i = 0; i + 1 < frames.size(); ++i)
            if (frames[i].request && frames[i].bytes.contains(request) && frames[i + 1].reply)
                delayMs = frames[i + 1].msOfDay - frames[i].msOfDay;
        return delayMs;
    }

    // The setting's box, once it has come: " Setting Sucess!!" is expected of an echo that the
    // simulator sent 100 ms before the end of the wait promised for it. Skipped when the machine
    // was too busy for the simulator to send it in time at all.
    void expectTheEchoTaken(const QByteArray& write, int promisedMs) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, SlowLinkWaitMs));
        const int echoMs = loggedReplyDelayMs(write);
        if (boxes.texts() != QStringList{QStringLiteral(" Setting Sucess!!")} && echoMs > promisedMs - 50)
            GTEST_SKIP() << "the simulator sent the echo " << echoMs
                         << " ms after the write, too late for a wait of " << promisedMs
                         << " ms: the machine is too busy for this test";
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
        EXPECT_GE(echoMs, promisedMs - 100 - 20) << "the echo came as late as asked";
    }

    // The status page shows volts as the AC input voltage, its register 7 decoded from a poll;
    // noticeSeen tells whether "No reply from the controller" showed meanwhile.
    bool showsAcVolts(int volts, bool& noticeSeen) {
        return QTest::qWaitFor(
            [&] {
                noticeSeen = noticeSeen || form.ComSetting->panelText(0) == TMain_Form::NoReplyText ||
                             form.state.Awaited.noReplyShown;
                return form.state.InputRegs[7] == volts;
            },
            SlowLinkWaitMs);
    }

    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("traffic.log"));
    SimProcess sim;
    test::RecordingNotifier boxes;
    TMain_Form form;
};

// Replies 300 ms late on the serial link (a radio link): the console connects and the status page
// fills, and a data log download shows every record in its row, newest first, each asked once.
TEST_F(SlowLinkEndToEnd, SerialRepliesLateConnectPollAndDownloadEachRecordOnce) {
    const QString path = dir.filePath(QStringLiteral("ttySlow1"));
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path, QStringLiteral("--delay"), QStringLiteral("300"),
                           QStringLiteral("--log"), log},
                          1));
    ASSERT_NO_FATAL_FAILURE(connectSerial(path));
    ASSERT_NO_FATAL_FAILURE(waitForTheStatusPage());

    // The first records of the download are enough to show its discipline; "Stop Request " then
    // ends it with the rows received.
    constexpr int Records = 15;
    Forms().Main_Form = &form;
    HistoryWindow* window = form.beginHistory(history_kind::Data);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->recordsShown() >= Records; }, SlowLinkWaitMs))
        << window->recordsShown() << " records shown";
    window->bbtReqStop->click();

    const sim::DataLog data = sim::GeneratedDataLog();
    for (int row = 1; row <= Records; ++row) {
        const int number = data.count() - row;
        const QStringList cells =
            HistoryRowCells(history_kind::Data, row, data.record(number).value(), form.AlarmNames).value();
        for (int c = 0; c < cells.size(); ++c)
            ASSERT_EQ(window->cellText(c, row), cells[c]) << "row " << row << ", column " << c;
    }
    std::map<int, int> asked; // record number: requests
    for (const LoggedFrame& frame : ReadTrafficLog(log)) {
        const QByteArray pdu = frame.bytes.chopped(2);
        if (frame.request && pdu.startsWith(QByteArray::fromHex("014100040202")))
            ++asked[quint8(pdu[6]) * 256 + quint8(pdu[7])];
    }
    for (int row = 1; row <= Records; ++row)
        EXPECT_EQ(asked[data.count() - row], 1) << "record " << data.count() - row;
    expectOneRequestAtATime();
}

// Replies 2 s late on TCP (a cellular link): a batch that sets the battery capacity waits for each
// echo, ends with its closing write, and shows " Setting Sucess!!".
TEST_F(SlowLinkEndToEnd, TcpRepliesTwoSecondsLateTakeABatchWithItsClosingWrite) {
    ASSERT_NO_FATAL_FAILURE(startOnTcp("127.0.0.136", 2000));
    TfrmTCP_Alarm_Point operating(form);
    ASSERT_NO_FATAL_FAILURE(sendCapacityBatch(operating));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, SlowLinkWaitMs));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
    int closingWrites = 0;
    for (const LoggedFrame& frame : ReadTrafficLog(log))
        closingWrites += frame.request && frame.bytes.mid(6) == WriteSinglePdu(55, 10) ? 1 : 0;
    EXPECT_EQ(closingWrites, 1);
    // From the batch's first write on, nothing came between a write and its echo.
    expectOneRequestAtATime([](const QByteArray& frame) { return quint8(frame.at(7)) == FC_WRITE_SINGLE; });
}

// A serial link that answers at once, but for the echo of a setting's write, which comes 100 ms
// before the end of the wait promised for it. The OK falls between two ticks: the wait runs from
// the write, whole, and the echo is its answer.
TEST_F(SlowLinkEndToEnd, SerialEchoInsideItsWaitIsTakenWhereverTheOkFalls) {
    const QString path = dir.filePath(QStringLiteral("ttySlow2"));
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path, QStringLiteral("--log"), log}, 1));
    ASSERT_NO_FATAL_FAILURE(connectSerial(path));
    ASSERT_NO_FATAL_FAILURE(waitForTheStatusPage());

    form.state.RectMode = rect_mode::DialogOwnsLink; // as the opener leaves it on the serial link
    TfrmPoint_Setting operating(form);
    operating.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.state.Awaited.waiting; }, SlowLinkWaitMs))
        << "the last poll's answer";
    const int promisedMs = form.state.Awaited.pace.waitMs(TicksPerTurn * TicksPerTurn * interval::SerialPoll);
    ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("delay %1").arg(promisedMs - 100)));
    operating.findChild<QCheckBox*>(QStringLiteral("ckbFLV"))->setChecked(true);
    // The OK just before a tick: the place where a wait counted in whole ticks loses most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Timer1->remainingTime() <= 30; }, SlowLinkWaitMs));
    operating.findChild<SpeedButton*>(QStringLiteral("BitBtnOK"))->click();
    ASSERT_TRUE(form.WritesPending());
    expectTheEchoTaken(WriteSinglePdu(49, 0).left(4), promisedMs);
}

// TCP at 1 s, and the echo of a batch's closing write 100 ms before the end of the wait promised
// for it. The closing write leaves on its own one-second timer, between the scheduler's ticks: its
// wait runs from then, whole, and the echo is its answer.
TEST_F(SlowLinkEndToEnd, TcpClosingWriteEchoInsideItsWaitIsTaken) {
    ASSERT_NO_FATAL_FAILURE(startOnTcp("127.0.0.137", 1000));
    TfrmTCP_Alarm_Point operating(form);
    ASSERT_NO_FATAL_FAILURE(sendCapacityBatch(operating));
    const RegisterWriteQueue& queue = form.state.RegWriteQueue;
    const auto closingWriteDue = [&] { return queue.closingWrite && queue.awaitedRegister == -1; };
    ASSERT_TRUE(QTest::qWaitFor(closingWriteDue, SlowLinkWaitMs)) << "the batch's last echo";
    // The test fires the closing write's timer itself: after the delay is set, and just before a
    // tick, the place where a wait counted in whole ticks loses most.
    form.Timer6->stop();
    const int promisedMs = form.state.Awaited.pace.waitMs(TicksPerTurn * TicksPerTurn * interval::TcpPoll);
    ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("delay %1").arg(promisedMs - 100)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.Timer1->remainingTime() <= 30; }, SlowLinkWaitMs));
    form.Timer6Timer();
    expectTheEchoTaken(WriteSinglePdu(55, 10), promisedMs);
}

// A TCP link whose replies jump from at once to 3 s late: a poll is asked again while its answer
// is on the way, and the answer to its first asking is its answer. The page goes on showing what
// the controller measures, and "No reply from the controller" never shows.
TEST_F(SlowLinkEndToEnd, TcpRepliesJumpingToThreeSecondsLateKeepThePageUpdating) {
    ASSERT_NO_FATAL_FAILURE(startOnTcp("127.0.0.138"));

    ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("delay 3000")));
    bool noticeSeen = false;
    for (const int volts : {231, 232}) {
        ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("set 7 %1").arg(volts)));
        ASSERT_TRUE(showsAcVolts(volts, noticeSeen)) << volts << " V";
    }
    EXPECT_FALSE(noticeSeen);
}

// A TCP link slower than the longest wait: every poll's wait runs out before its answer, which is
// still its answer when it comes. A value the controller changes shows.
TEST_F(SlowLinkEndToEnd, TcpRepliesLaterThanTheLongestWaitStillShowAChange) {
    ASSERT_NO_FATAL_FAILURE(startOnTcp("127.0.0.139"));

    ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("delay %1").arg(MaxReplyWaitMs + 500)));
    ASSERT_NO_FATAL_FAILURE(control(QStringLiteral("set 7 233")));
    bool noticeSeen = false;
    EXPECT_TRUE(showsAcVolts(233, noticeSeen));
}

} // namespace
} // namespace qvn
