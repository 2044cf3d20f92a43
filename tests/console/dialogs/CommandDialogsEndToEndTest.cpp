// The alarm test, BQL counter and reset dialogs against the simulator over a real
// pseudo-terminal and a real loopback socket, seen on the status page the next polls fill.
#include "console/forms/dialogs/AC_Count.h"
#include "console/forms/dialogs/Alarm_Test.h"
#include "console/forms/dialogs/Control.h"
#include "console/forms/main/Main.h"
#include "console/forms/pages/StatusPage.h"
#include "console/forms/widgets/RadioGroup.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

using test::FreePort;
using test::SimProcess;

enum class Link { Serial, Tcp };

// Upper bounds only (the waits end as soon as the reply is there), generous for a loaded machine:
// a reset drops the TCP connection and the next turn connects again.
constexpr int ReplyWaitMs = 10000;
// How long a tick waits at most for what the test waits for, before the next tick.
constexpr int TickWaitMs = 100;

// The reset, as the operator starts it from the reset dialog.
void ResetController(TfrmControl& dialog) {
    dialog.show();
    dialog.findChild<RadioGroup*>(QStringLiteral("rgInitial"))->item(0)->click();
    dialog.findChild<SpeedButton*>(QStringLiteral("BitBtnOK"))->click();
}

class CommandDialogsEndToEnd : public ::testing::TestWithParam<Link> {
protected:
    // Starts the simulator on this test's own link, connects the window and runs the connect
    // sequence.
    void connect(int host) {
        form.state.LoggedIn = 1; // the operator the dialogs write for
        if (GetParam() == Link::Serial) {
            const QString path = dir.filePath(QStringLiteral("ttyCommands%1").arg(host));
            ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path}, 1));
            ASSERT_TRUE(form.ComPort11->setDeviceName(path));
            ASSERT_TRUE(form.ComPort11->open());
            form.state.ConnMode = ConnSerial;
            form.state.SerialActive = 1;
        } else {
            const QHostAddress address(QStringLiteral("127.0.0.%1").arg(host));
            const quint16 port = FreePort(address);
            ASSERT_NE(port, 0);
            ASSERT_TRUE(sim.start(
                {QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(address.toString()).arg(port)}, 1));
            form.IdTCPClient1->setHost(address.toString());
            form.IdTCPClient1->setPort(port);
            form.state.ConnMode = ConnTcp;
            ASSERT_TRUE(form.IdTCPClient1->connectToHost());
        }
        form.state.OperatorLevel = 2;
        ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }));
    }

    // Scheduler ticks, each followed by a short wait for input that ends as soon as done.
    bool tickUntil(const std::function<bool()>& done, int maxTicks = 150) {
        for (int i = 0; i < maxTicks && !done(); ++i) {
            form.Timer1Timer();
            (void)QTest::qWaitFor(done, TickWaitMs);
        }
        return done();
    }

    bool succeeded() {
        return QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, ReplyWaitMs) &&
               boxes.texts() == QStringList{QStringLiteral(" Setting Sucess!!")};
    }

    bool alarmTestNoteShown() const { return !form.TabSheet1->Lab_Alarm_Test->isHidden(); }

    QTemporaryDir dir;
    SimProcess sim;
    test::RecordingNotifier boxes;
    TMain_Form form;
};

// The test starts in the controller: the next polls show the red note and the forced alarm;
// switching it off takes both away again. Polling runs on between the batches.
TEST_P(CommandDialogsEndToEnd, AlarmTestShowsTheNoteUntilItEnds) {
    connect(GetParam() == Link::Serial ? 211 : 212);
    ASSERT_TRUE(tickUntil([&] { return form.state.InputRegs[7] != 0; }));
    ASSERT_FALSE(alarmTestNoteShown());

    TfrmAlarmTest dialog(form);
    dialog.show();
    auto* testSwitch = dialog.findChild<QComboBox*>(QStringLiteral("cbbAlarmTestUsed"));
    auto switchTo = [&](const QString& entry) {
        boxes.clear();
        dialog.findChild<QCheckBox*>(QStringLiteral("ckbAlarmTestUsed"))->setChecked(true);
        testSwitch->setCurrentIndex(testSwitch->findText(entry));
        dialog.findChild<SpeedButton*>(QStringLiteral("BitBtnOK"))->click();
    };
    dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox0_0"))->setChecked(true);
    switchTo(QStringLiteral("사용"));
    ASSERT_TRUE(succeeded());
    EXPECT_EQ(form.state.RectMode, rect_mode::Poll);
    ASSERT_TRUE(tickUntil([&] { return alarmTestNoteShown(); }));
    EXPECT_EQ(form.state.InputRegs[25] & 1, 1) << "AC VOLT HIGH forced";

    dialog.findChild<QCheckBox*>(QStringLiteral("CheckBox0_0"))->setChecked(false);
    switchTo(QStringLiteral("미사용"));
    ASSERT_TRUE(succeeded());
    ASSERT_TRUE(tickUntil([&] { return !alarmTestNoteShown(); }));
    EXPECT_EQ(form.state.InputRegs[25], 0);
    dialog.close();
    EXPECT_EQ(form.state.AlarmTestMode, 0);
}

// The counter goes out in two words; once the dialog is left, the status page shows the new
// count.
TEST_P(CommandDialogsEndToEnd, OverwrittenBqlCounterShowsOnTheStatusPage) {
    connect(GetParam() == Link::Serial ? 213 : 214);
    form.state.RectMode = rect_mode::DialogOwnsLink; // as the label's opener leaves it
    {
        TfrmAC_Count dialog(form);
        dialog.show();
        dialog.findChild<QCheckBox*>(QStringLiteral("ckbAC_Cnt"))->setChecked(true);
        dialog.findChild<SpinField*>(QStringLiteral("mskAC_Cnt"))->setText(QStringLiteral("900000"));
        dialog.findChild<SpeedButton*>(QStringLiteral("BitBtnI_OK"))->click();
        ASSERT_TRUE(succeeded());
        dialog.findChild<SpeedButton*>(QStringLiteral("BitBtnI_Cancel"))->click();
        EXPECT_EQ(form.state.RectMode, rect_mode::Poll);
    }
    ASSERT_TRUE(tickUntil([&] { return form.state.InputRegs[109] == 48032; }));
    EXPECT_EQ(form.state.InputRegs[108], 13);
    EXPECT_TRUE(form.TabSheet1->Label_AcCnt->text().endsWith(QStringLiteral(") : 900000")))
        << form.TabSheet1->Label_AcCnt->text().toStdString();
}

// The reset is echoed before the controller restarts; on TCP the controller then drops the
// connection, and the next poll connects again and polling goes on. The waits follow the events:
// the box, the link's drop, the first block read again.
TEST_P(CommandDialogsEndToEnd, ControllerResetIsEchoedAndPollingGoesOn) {
    connect(GetParam() == Link::Serial ? 215 : 216);
    if (GetParam() == Link::Serial)
        form.state.RectMode = rect_mode::DialogOwnsLink;
    QSignalSpy linkDropped(form.IdTCPClient1, &TcpClientLink::disconnected);
    TfrmControl dialog(form);
    ResetController(dialog);
    ASSERT_TRUE(succeeded());
    if (GetParam() == Link::Tcp) {
        EXPECT_TRUE(!linkDropped.isEmpty() || linkDropped.wait(ReplyWaitMs));
        EXPECT_FALSE(form.IdTCPClient1->isConnected());
    }
    dialog.close();
    EXPECT_EQ(form.state.RectMode, rect_mode::Poll);

    form.state.InputRegs[7] = 0;
    ASSERT_TRUE(tickUntil([&] { return form.state.InputRegs[7] != 0; }));
    if (GetParam() == Link::Tcp) {
        EXPECT_TRUE(form.IdTCPClient1->isConnected());
    }
}

// The race behind the reset: the controller closes the connection a moment after its echo, and a
// busy console may see the close before it looked for input. The echo came all the same, and the
// reset succeeded. Here Timer7 does not run, so the close always comes first.
TEST(CommandDialogsEndToEndTcp, ResetEchoTakenWhenTheControllerClosesBeforeTheConsoleLooked) {
    const QHostAddress address(QStringLiteral("127.0.0.217"));
    SimProcess sim;
    ASSERT_TRUE(sim.startTcp(address));
    test::RecordingNotifier boxes;
    TMain_Form form;
    form.state.LoggedIn = 1;
    form.state.ConnMode = ConnTcp;
    form.state.RectMode = rect_mode::Poll;
    form.IdTCPClient1->setHost(address.toString());
    form.IdTCPClient1->setPort(sim.tcpPort());
    ASSERT_TRUE(form.IdTCPClient1->connectToHost());
    form.Timer7->stop();

    QSignalSpy linkDropped(form.IdTCPClient1, &TcpClientLink::disconnected);
    TfrmControl dialog(form);
    ResetController(dialog);
    ASSERT_TRUE(linkDropped.wait(ReplyWaitMs));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
    EXPECT_FALSE(form.WritesPending());
}

INSTANTIATE_TEST_SUITE_P(Links, CommandDialogsEndToEnd, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return info.param == Link::Serial ? std::string("Serial") : std::string("Tcp");
                         });

} // namespace
} // namespace qvn
