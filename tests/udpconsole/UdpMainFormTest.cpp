// The UDP console's main window: start state, login, the PC address, connecting and
// disconnecting, the openers, and the console against the simulator's UDP side.
#include "shared/forms/FormKeeper.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/Password.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/PanelColor.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "udpconsole/forms/FormVariables.h"
#include "udpconsole/forms/Main.h"
#include "udpconsole/forms/UdpStatusPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

// Upper bound in milliseconds for each wait on the simulator, about ten polling intervals of 500
// ms.
constexpr int WaitMs = 5000;

// A local port nobody uses on address now.
quint16 FreeUdpPort(const QHostAddress& address) {
    // Binding to port 0 makes the system pick an unused port; a failed bind returns 0, which the
    // simulator test rejects.
    QUdpSocket probe;
    if (!probe.bind(address, 0))
        return 0;
    // The probe is closed on return, so the port is only known to have been free when it was
    // probed.
    return probe.localPort();
}

class UdpMainFormTest : public ::testing::Test {
protected:
    UdpMainFormTest() {
        // Collects every console trace line so tests can check the last one written.
        SetTraceSink([this](const QByteArray& line) { traces << QString::fromLatin1(line); });
    }
    ~UdpMainFormTest() override {
        // Forms go first, while the sink still points at this fixture, so lines traced during
        // their teardown land in traces.
        DestroyForms();
        SetTraceSink({});
    }

    // The main window with its ports on this test's own loopback address.
    TMain_Form& makeForm(const QString& address, quint16 controllerPort = ControllerPort) {
        // Each test uses its own loopback address, so a local port free there cannot collide with
        // another test's form.
        const quint16 local = FreeUdpPort(QHostAddress(address));
        form = new TMain_Form(UdpPorts{local, controllerPort});
        // Registering the form in Forms() lets code that reaches the main window through it find
        // this one.
        KeepUntilExit(form);
        Forms().Main_Form = form;
        return *form;
    }

    void logIn() {
        // The zero-delay timer fires inside the login dialog's modal loop, so it can fill the ID
        // and password and press OK; with no modal dialog active it does nothing.
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<TfrmRecControl*>(QApplication::activeModalWidget())) {
                QTest::keyClicks(dialog->ID_Input, QStringLiteral("admin"));
                QTest::keyClicks(dialog->PW_Input, QStringLiteral("7906"));
                QTest::mouseClick(dialog->bbtnOK, Qt::LeftButton);
            }
        });
        // Returns only after the dialog closes, which the timer above brings about.
        form->Log_InClick();
    }

    // Chooses address as the PC's own and connects.
    void connectFrom(const QString& address) {
        // Reading the addresses is what brings btnConnect into view, so it must come before
        // connecting.
        form->IP_ReadClick();
        form->CBoxLAdressen->addItem(address);
        form->CBoxLAdressen->setCurrentIndex(form->CBoxLAdressen->count() - 1);
        // Called by hand: setting the index alone writes no change line, as
        // PcAddressLinesOnTheConsole checks.
        form->CBoxLAdressenChange();
        form->btnConnectClick();
    }

    TMain_Form* form = nullptr;
    QStringList traces;
    // Records the message boxes shown during the test; the failed-connect test checks their texts.
    test::RecordingNotifier boxes;
};

TEST_F(UdpMainFormTest, StartsWithOnlyLoginAndExitInView) {
    TMain_Form& f = makeForm(QStringLiteral("127.0.0.150"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("QVN-7180_UDP V0.5 (2025-05-22)"));
    EXPECT_FALSE(f.Log_In->isHidden());
    EXPECT_FALSE(f.Exit->isHidden());
    // Everything but Log_In and Exit stays hidden until login.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{f.IP_Read, f.btnConnect, f.CBoxLAdressen, f.edtHostIP,
                                         f.PageControl1, f.FlatPanel1, f.pnlConnect})
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    // Function buttons stay both hidden and disabled until login and connect.
    for (QPushButton* button : f.functionButtons()) {
        EXPECT_TRUE(button->isHidden());
        EXPECT_FALSE(button->isEnabled());
    }
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Timer1->interval(), 500);
    EXPECT_EQ(f.state.RectMode, 0);
    EXPECT_TRUE(f.memo1->toPlainText().isEmpty());
    EXPECT_EQ(f.PageControl1->tabText(0), QStringLiteral("Status Information  "));
}

TEST_F(UdpMainFormTest, LoginBringsTheWorkingControlsIntoView) {
    makeForm(QStringLiteral("127.0.0.151"));
    logIn();
    EXPECT_TRUE(form->Log_In->isHidden());
    for (QWidget* shown :
         std::initializer_list<QWidget*>{form->IP_Read, form->CBoxLAdressen, form->edtHostIP,
                                         form->PageControl1, form->FlatPanel1, form->pnlConnect})
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    // btnConnect appears only once IP_ReadClick has filled the address list.
    EXPECT_TRUE(form->btnConnect->isHidden()) << "only after reading the PC's addresses";
    for (QPushButton* button : form->functionButtons()) {
        EXPECT_FALSE(button->isHidden());
        EXPECT_FALSE(button->isEnabled());
    }
}

TEST_F(UdpMainFormTest, PcAddressLinesOnTheConsole) {
    makeForm(QStringLiteral("127.0.0.152"));
    form->IP_ReadClick();
    ASSERT_GT(form->CBoxLAdressen->count(), 0) << "every PC has its loopback address";
    EXPECT_EQ(traces.last(), QStringLiteral("My PC Addr >>") + form->CBoxLAdressen->itemText(0));
    EXPECT_FALSE(form->btnConnect->isHidden());
    EXPECT_EQ(form->state.PC_IP, form->CBoxLAdressen->itemText(0));
    form->CBoxLAdressen->addItem(QStringLiteral("127.0.0.152"));
    // Line count before selecting, to show that selecting alone traces nothing.
    const int linesBefore = int(traces.size());
    form->CBoxLAdressen->setCurrentIndex(form->CBoxLAdressen->count() - 1);
    EXPECT_EQ(traces.size(), linesBefore) << "filling or setting the combo prints no change line";
    form->CBoxLAdressenChange();
    EXPECT_EQ(traces.last(), QStringLiteral("Change My PC Addr >>127.0.0.152"));
}

TEST_F(UdpMainFormTest, ConnectAndDisconnect) {
    makeForm(QStringLiteral("127.0.0.153"));
    logIn();
    connectFrom(QStringLiteral("127.0.0.153"));
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("통신해제"));
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Lime);
    // Polling runs only while connected; Timer1 drives the 500 ms status requests.
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_FALSE(form->edtHostIP->isEnabled());
    EXPECT_EQ(form->Label_PC_IP->text(),
              QStringLiteral("PC IP : 127.0.0.153   UDP Port : %1").arg(form->state.LocalPort));
    for (QPushButton* button : form->functionButtons())
        EXPECT_TRUE(button->isEnabled());

    form->btnConnectClick();
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("통신연결"));
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Gray);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_TRUE(form->edtHostIP->isEnabled());
    EXPECT_EQ(form->Label_PC_IP->text(),
              QStringLiteral("PC IP :    UDP Port : %1").arg(form->state.LocalPort));
    // Disconnecting releases the UDP socket as well as stopping the timer.
    EXPECT_FALSE(form->IdUDPServer1.isBound());
    for (QPushButton* button : form->functionButtons())
        EXPECT_FALSE(button->isEnabled());
}

// An address that is not the PC's cannot be bound: the message, and the button offers to try
// again. No datagram is sent.
TEST_F(UdpMainFormTest, ConnectFailsForAnAddressOfAnotherMachine) {
    makeForm(QStringLiteral("127.0.0.154"));
    logIn();
    connectFrom(QStringLiteral("192.0.2.1"));
    EXPECT_EQ(boxes.texts(), QStringList{"Please, Check PC Lan Port Connection!"});
    EXPECT_EQ(form->btnConnect->text(), QStringLiteral("통신연결"));
    EXPECT_FALSE(form->Timer1->isActive());
    // The buttons are left enabled even though the bind failed.
    for (QPushButton* button : form->functionButtons())
        EXPECT_TRUE(button->isEnabled());

    // Polling from an unbound socket sends nothing and says why.
    form->SendToController(QByteArray("frame"));
    // The form writes a trace line instead of sending when its socket is not bound.
    EXPECT_TRUE(traces.last().startsWith(QStringLiteral("Not sent")));
}

TEST_F(UdpMainFormTest, OpenersPauseStatusPolling) {
    makeForm(QStringLiteral("127.0.0.155"));
    // No login is needed: each opener is called directly as a member-function pointer.
    for (auto opener : {&TMain_Form::btnIPSetClick, &TMain_Form::btnACLSetClick, &TMain_Form::btnSettingClick,
                        &TMain_Form::btnAlarmSetClick, &TMain_Form::bbtnDownloadClick}) {
        quint8 whileOpen = 0;
        // Runs inside the opener's modal loop, reading RectMode while the dialog is open and then
        // closing it so the opener returns.
        QTimer::singleShot(0, [&] {
            whileOpen = form->state.RectMode;
            if (QWidget* dialog = QApplication::activeModalWidget())
                dialog->close();
        });
        (form->*opener)();
        // While a dialog is open RectMode is 20, the paused state in which ticks send nothing; it
        // returns to 0 once the dialog closes.
        EXPECT_EQ(whileOpen, 20);
        EXPECT_EQ(form->state.RectMode, 0);
    }
}

// Against the simulator: status replies fill the page every 500 ms; a datagram from another
// address is traced as dropped and shows nothing.
TEST_F(UdpMainFormTest, StatusRepliesFromTheSimulatorFillThePage) {
    const QString address = QStringLiteral("127.0.0.156");
    // The simulator listens on a port free on the same address, and the form is pointed at that
    // port as its controller port.
    const quint16 simPort = FreeUdpPort(QHostAddress(address));
    ASSERT_NE(simPort, 0);
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--udp"), QStringLiteral("%1:%2").arg(address).arg(simPort)}, 1));

    makeForm(address, simPort);
    logIn();
    // The controller address must be the simulator's, or its replies would be traced as dropped.
    form->edtHostIP->setText(address);
    connectFrom(address);
    ASSERT_TRUE(form->IdUDPServer1.isBound());
    // Two received datagrams take at least one polling interval, well inside WaitMs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->state.RecvCount >= 2; }, WaitMs));
    EXPECT_TRUE(form->memo1->toPlainText().contains(QStringLiteral("CCCCAAAA00421225")));
    EXPECT_TRUE(form->ComSetting->panelText(0).contains(QStringLiteral("Link Up")));
    EXPECT_FALSE(form->LastStatus.IpText.isEmpty());

    // For a reviewer: the page as the operator sees it.
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/gallery");
    // The screenshot is written under the build directory and does not affect the test's outcome
    // beyond the save succeeding.
    QDir().mkpath(folder);
    form->resize(1280, 900);
    form->show();
    // Lets the shown window lay out and paint before it is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/udp-status.png")));

    QUdpSocket stranger;
    // Bound on another loopback address, so its datagrams arrive from an address that is not the
    // controller's.
    ASSERT_TRUE(stranger.bind(QHostAddress(QStringLiteral("127.0.0.157")), 0));
    stranger.writeDatagram(QByteArray::fromHex("cccaaaa0042122500"), QHostAddress(address),
                           form->state.LocalPort);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return form->memo1->toPlainText().contains(QStringLiteral("dropped")); }, WaitMs));

    // Disconnecting stops polling, so the simulator's replies no longer drive the form after the
    // test.
    form->btnConnectClick();
    EXPECT_FALSE(form->Timer1->isActive());
}

} // namespace
} // namespace qvn::udp
