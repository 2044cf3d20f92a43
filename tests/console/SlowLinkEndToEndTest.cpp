// The console on a slow link, against the simulator through its real serial port and TCP client,
// connected as the operator connects: one request on the link at a time, each waited for as long
// as the link takes, so that a radio serial link whose replies come 300 ms late connects, polls
// and downloads a history with every record asked once, and a cellular TCP link whose replies
// come 2 s late takes a whole settings batch, its closing write included. The simulator's traffic
// log is the witness of what went over the link.
#include "console/core/ModbusFrame.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "shared/forms/HistoryWindow.h"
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
    const QHostAddress address(QStringLiteral("127.0.0.136"));
    ASSERT_TRUE(sim.startTcp(address, {QStringLiteral("--delay"), QStringLiteral("2000"), QStringLiteral("--log"), log}));
    ASSERT_NO_FATAL_FAILURE(connectTcp(address, sim.tcpPort()));
    ASSERT_NO_FATAL_FAILURE(waitForTheStatusPage());

    TfrmTCP_Alarm_Point operating(form);
    operating.show();
    for (const char* box : {"ckbFLV", "ckbB_CAPA"})
        operating.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
    operating.findChild<SpeedButton*>(QStringLiteral("BitBtnOK"))->click();
    ASSERT_TRUE(form.WritesPending());
    ASSERT_EQ(form.state.FinalWritePending, 1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, SlowLinkWaitMs));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
    int closingWrites = 0;
    for (const LoggedFrame& frame : ReadTrafficLog(log))
        closingWrites += frame.request && frame.bytes.mid(6) == WriteSinglePdu(55, 10) ? 1 : 0;
    EXPECT_EQ(closingWrites, 1);
    // From the batch's first write on, nothing came between a write and its echo.
    expectOneRequestAtATime([](const QByteArray& frame) { return quint8(frame.at(7)) == FC_WRITE_SINGLE; });
}

} // namespace
} // namespace qvn
