// The connection dialog against the main window: fake links where the outcome is the test's to
// choose, the simulator's pseudo-terminals and Modbus/TCP socket where the real devices matter.
#include "console/forms/dialogs/Port.h"
#include "console/forms/main/Main.h"
#include "console/platform/SerialPortList.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/platform/PanelColor.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace qvn {
namespace {

using test::FakeSerialPort;
using test::FakeTcpClient;
using test::RecordingNotifier;
using test::SimProcess;
using Box = RecordingNotifier::Box;
using Kind = Notifier::Kind;

// The box text the dialog shows when no listed port can be used; several tests compare against it.
const QString NoPortsText = QStringLiteral("Can not find the serial port");

// Installs a fixed port list for the lifetime of a test.
class InstalledPorts {
public:
    // Registers the address of its own list member, so the list in use is the one last installed,
    // and it lasts as long as this object.
    explicit InstalledPorts(QStringList names = {}) : list(std::move(names)) {
        SerialPortList::install(&list);
    }
    // Installing null on destruction removes the list rather than restoring one installed earlier.
    ~InstalledPorts() { SerialPortList::install(nullptr); }
    // Copies are forbidden because the registered pointer refers to this object's own member.
    InstalledPorts(const InstalledPorts&) = delete;
    InstalledPorts& operator=(const InstalledPorts&) = delete;

private:
    FixedSerialPortList list;
};

// Pseudo-terminals, each from a simulator of its own. QSerialPort's lock file is named after the
// file name alone, so every name carries the test's tag.
class SimulatedPorts {
public:
    ::testing::AssertionResult start(const QString& tag, int count) {
        // Each port gets its own simulator process; for tag "find" and count 3 the names end in
        // ttyDialogfind_0, _1 and _2 inside the temporary directory.
        for (int i = 0; i < count; ++i) {
            const QString path = dir.filePath(QStringLiteral("ttyDialog%1_%2").arg(tag).arg(i));
            // The simulator is stored before it starts, so one that fails to start is still owned
            // and torn down with the rest.
            auto& sim = sims.emplace_back(std::make_unique<SimProcess>());
            // Stops at the first failure and returns its result; paths then lists only the ports
            // whose simulators started.
            if (auto started = sim->start({QStringLiteral("--rtu"), path}, 1); !started)
                return started;
            paths << path;
        }
        return ::testing::AssertionSuccess();
    }

    QStringList paths;

private:
    QTemporaryDir dir;
    // Declared after dir, so the simulators are destroyed before the temporary directory holding
    // their paths is removed.
    std::vector<std::unique_ptr<SimProcess>> sims;
};

// Item texts in index order, for comparing a combo box with an expected QStringList.
QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// What the operator's pick in the list does: select, then report the activation.
void Choose(QComboBox& combo, int index) {
    // Setting the index alone does not emit activated, which Qt sends only on user interaction, so
    // the signal is emitted by hand.
    combo.setCurrentIndex(index);
    emit combo.activated(index);
}

// The five controls that the lock test expects to be disabled while a connect waits and enabled
// again afterwards.
QList<QWidget*> ClickableControls(const TfrmComPort& dialog) {
    return {dialog.Serial, dialog.TCP, dialog.Port, dialog.BitBtn1, dialog.BitBtn2};
}

// The main window on fake links, the dialog opened over it, every box recorded.
class ConnectionDialogTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    ConnectionDialogTest() {}

    // A new dialog replaces and destroys any earlier one. It is parented to the form and shown, so
    // that isHidden reports whether it closed.
    TfrmComPort& openDialog() {
        dialog = std::make_unique<TfrmComPort>(*form, form.get());
        dialog->show();
        return *dialog;
    }

    // Both checks are needed: a matching result alone could belong to a dialog still open, and a
    // hidden dialog could have been rejected.
    bool closedWith(QDialog::DialogCode code) const { return dialog->isHidden() && dialog->result() == code; }

    RecordingNotifier notifier;
    // Installs an empty list, so choosing Serial finds no ports unless a test installs its own.
    InstalledPorts ports;
    // As a member it is destroyed before the base class's form, which is its parent.
    std::unique_ptr<TfrmComPort> dialog;
};

TEST(ConnectionDialogPortNames, DeviceNameKeepsPathsAndPrefixesWindowsNumbersAboveNine) {
    const struct {
        const char* port;
        const char* device;
    } cases[] = {
        {"COM1", "COM1"},
        {"COM9", "COM9"},
        {"COM10", "\\\\.\\COM10"},
        {"COM12", "\\\\.\\COM12"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"/tmp/x/COM12", "/tmp/x/COM12"},
        {"/dev/pts/17", "/dev/pts/17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortDeviceName(QString::fromLatin1(c.port)), QString::fromLatin1(c.device)) << c.port;
}

// The reverse of PortDeviceName for the prefix alone: \\.\COM12 shows as COM12, and other names
// show as they are.
TEST(ConnectionDialogPortNames, DisplayNameDropsTheDevicePrefixOnly) {
    const struct {
        const char* device;
        const char* shown;
    } cases[] = {
        {"\\\\.\\COM12", "COM12"},
        {"COM3", "COM3"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PortDisplayName(QString::fromLatin1(c.device)), QString::fromLatin1(c.shown)) << c.device;
}

TEST_F(ConnectionDialogTest, OpensWithNoLinkChosen) {
    // Set beforehand so the checks below show that opening resets them instead of keeping them.
    form->state.ConnMode = ConnTcp;
    form->state.SerialOpened = 1;
    TfrmComPort& d = openDialog();

    EXPECT_EQ(d.objectName(), QStringLiteral("frmComPort"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("접속 "));
    EXPECT_EQ(form->state.ConnMode, ConnChoosing);
    EXPECT_EQ(form->state.SerialOpened, 0);
    EXPECT_FALSE(d.Serial->isChecked());
    EXPECT_FALSE(d.TCP->isChecked());
    EXPECT_TRUE(d.PortSelect->isEnabled());
    EXPECT_FALSE(d.edtHostIP->isEnabled());
    EXPECT_EQ(d.edtHostIP->text(), QStringLiteral("192.168.30.70"));
    // Connect stays disabled until a link kind is chosen; 502 is the Modbus/TCP port the dialog
    // dials unless told otherwise.
    EXPECT_FALSE(d.BitBtn1->isEnabled());
    EXPECT_TRUE(d.BitBtn2->isEnabled());
    EXPECT_EQ(d.tcpPort, 502);
}

TEST_F(ConnectionDialogTest, RadioButtonsSwitchTheFieldsAndStayExclusive) {
    TfrmComPort& d = openDialog();

    d.TCP->click();
    EXPECT_EQ(form->state.ConnMode, ConnTcp);
    EXPECT_TRUE(d.TCP->isChecked());
    EXPECT_FALSE(d.Serial->isChecked());
    EXPECT_FALSE(d.PortSelect->isEnabled());
    EXPECT_TRUE(d.edtHostIP->isEnabled());
    EXPECT_TRUE(d.BitBtn1->isEnabled());

    d.Serial->click();
    EXPECT_EQ(form->state.ConnMode, ConnSerial);
    // Choosing Serial also sets SerialOpened, which opening the dialog cleared.
    EXPECT_EQ(form->state.SerialOpened, 1);
    EXPECT_TRUE(d.Serial->isChecked());
    EXPECT_FALSE(d.TCP->isChecked());
    EXPECT_TRUE(d.PortSelect->isEnabled());
    EXPECT_FALSE(d.edtHostIP->isEnabled());

    // A second click on the chosen button keeps it chosen.
    d.Serial->click();
    EXPECT_TRUE(d.Serial->isChecked());
    EXPECT_EQ(form->state.ConnMode, ConnSerial);
}

// The original looked for ports in the Windows registry; the device probe cannot open such names
// here, so the list is filled without it.
TEST_F(ConnectionDialogTest, APortNumberAboveNineOpensWithThePrefixAndShowsWithout) {
    // This list replaces the fixture's for the test. Choosing Serial probes each name, none opens
    // here, and the no-ports box appears; EnumComPorts with false then lists both names, as the
    // check after it shows.
    InstalledPorts windowsPorts({QStringLiteral("COM3"), QStringLiteral("COM12")});
    TfrmComPort& d = openDialog();
    d.Serial->click();
    EXPECT_EQ(notifier.boxes(), (QList<Box>{{Kind::Message, NoPortsText}}));

    d.EnumComPorts(d.PortSelect, false);
    EXPECT_EQ(Items(*d.PortSelect), (QStringList{QStringLiteral("COM3"), QStringLiteral("COM12")}));
    Choose(*d.PortSelect, 1);
    // Choosing index 1 opens the fake port under the prefixed device name, while the status panel
    // after connecting shows the name without the prefix.
    EXPECT_EQ(serial->deviceName(), QStringLiteral("\\\\.\\COM12"));
    EXPECT_TRUE(serial->isOpen());

    d.BitBtn1->click();
    EXPECT_EQ(form->ComSetting->panelText(2), QStringLiteral("COM12"));
    // Still only the first box: neither choosing nor connecting added one.
    EXPECT_EQ(notifier.boxes().size(), 1);
}

TEST_F(ConnectionDialogTest, ChoosingAPortThatDoesNotOpenShowsItsErrorAndLeavesItClosed) {
    InstalledPorts windowsPorts({QStringLiteral("COM3")});
    TfrmComPort& d = openDialog();
    d.Serial->click();
    d.EnumComPorts(d.PortSelect, false);
    // Set after the list is filled so that only the choice fails; clear() drops the no-ports box
    // from the Serial click.
    serial->openFails = true;
    notifier.clear();

    Choose(*d.PortSelect, 0);
    EXPECT_EQ(notifier.boxes(), (QList<Box>{{Kind::Error, QStringLiteral("cannot open COM3")}}));
    EXPECT_FALSE(serial->isOpen());
    // A failed open leaves the dialog up for another choice.
    EXPECT_FALSE(d.isHidden());
}

TEST_F(ConnectionDialogTest, SerialWithNoPortsSaysSoAndLeavesTheListEmpty) {
    TfrmComPort& d = openDialog();
    d.Serial->click();
    EXPECT_EQ(notifier.boxes(), (QList<Box>{{Kind::Message, NoPortsText}}));
    EXPECT_EQ(d.PortSelect->count(), 0);
    EXPECT_FALSE(serial->isOpen());
    // The mode stays serial even though nothing opened.
    EXPECT_EQ(form->state.ConnMode, ConnSerial);
}

TEST_F(ConnectionDialogTest, SerialConnectThatCannotOpenShowsTheErrorAndStillCloses) {
    TfrmComPort& d = openDialog();
    d.Serial->click();
    serial->openFails = true;
    notifier.clear();
    // Enabled beforehand so the check below shows that a failed open leaves it usable for another
    // try.
    form->menu.mConnect->setEnabled(true);

    d.BitBtn1->click();
    EXPECT_EQ(notifier.boxes(), (QList<Box>{{Kind::Error, QStringLiteral("cannot open COM1")}}));
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    // The serial poll interval of 40 is set even though the timer is not started.
    EXPECT_EQ(form->Timer1->interval(), 40);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(form->state.SerialActive, 0);
    EXPECT_TRUE(form->menu.mConnect->isEnabled());
    EXPECT_TRUE(form->Gauge->isHidden());
}

TEST_F(ConnectionDialogTest, ConnectWithoutAChoiceAsksForOneAndCloses) {
    TfrmComPort& d = openDialog();
    d.BitBtn1->setEnabled(true); // only choosing a link enables it in use

    d.BitBtn1->click();
    EXPECT_EQ(notifier.boxes(), (QList<Box>{{Kind::Message, QStringLiteral("Please, Select Port")}}));
    // Closes as accepted even though nothing was connected.
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(tcp->connectCalls, 0);
}

TEST_F(ConnectionDialogTest, TcpConnectPreparesTheWindowForTheLink) {
    struct Case {
        const char* name;
        bool succeeds;
        QList<Box> boxes;
        bool timerRunning;
        QColor lamp;
    };
    const Case cases[] = {
        {"connected", true, {}, true, Colors::Lime},
        {"refused",
         false,
         {{Kind::Message, QStringLiteral("Please, Check PC Lan Port Connection!")}},
         false,
         Colors::Gray},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.clear();
        tcp->connectSucceeds = c.succeeds;
        // As an earlier serial link left the window; a scheduler still running must stop on failure.
        form->Timer1->start();
        form->FlatPanel3->show();
        form->pnlConnect->hide();
        SetPanelColor(*form->pnlConnect, Colors::Gray);
        form->Gauge->hide();
        form->menu.mConnect->setEnabled(true);
        form->menu.mDisconnect->setEnabled(false);
        form->ComSetting->setPanelText(2, QStringLiteral("COM1"));
        form->state.SerialActive = 1;
        serial->opened = true;

        TfrmComPort& d = openDialog();
        d.TCP->click();
        // The leading space is kept: host() and status panel 2 both show the text exactly as
        // typed.
        d.edtHostIP->setText(QStringLiteral(" 10.0.0.7"));
        d.BitBtn1->click();

        EXPECT_EQ(tcp->host(), QStringLiteral(" 10.0.0.7"));
        EXPECT_EQ(tcp->port(), 502);
        EXPECT_EQ(notifier.boxes(), c.boxes);
        // TCP polls every 20, against 40 for serial. The timer runs only when the connect
        // succeeded, so a refusal stops the one started above.
        EXPECT_EQ(form->Timer1->interval(), 20);
        EXPECT_EQ(form->Timer1->isActive(), c.timerRunning);
        // Lime on success and gray on refusal; the rest of the window is set up the same either
        // way.
        EXPECT_EQ(PanelColor(*form->pnlConnect), c.lamp);
        EXPECT_FALSE(form->pnlConnect->isHidden());
        EXPECT_TRUE(form->FlatPanel3->isHidden());
        // Connecting over TCP closes the serial port that was left open and clears SerialActive.
        EXPECT_FALSE(serial->isOpen());
        EXPECT_FALSE(form->menu.mConnect->isEnabled());
        EXPECT_TRUE(form->menu.mDisconnect->isEnabled());
        EXPECT_FALSE(form->Gauge->isHidden());
        EXPECT_EQ(form->ComSetting->panelText(2), QStringLiteral(" 10.0.0.7"));
        EXPECT_EQ(form->state.SerialActive, 0);
        EXPECT_TRUE(closedWith(QDialog::Accepted));
    }
}

// The connect runs a local event loop: what the operator does meanwhile must not start a second
// connect or close the dialog under the waiting handler.
TEST_F(ConnectionDialogTest, ControlsAreLockedWhileTheTcpConnectWaits) {
    TfrmComPort& d = openDialog();
    d.TCP->click();
    bool hookRan = false;
    // Runs inside the connect while it waits, so the clicks below arrive as the operator's would
    // during the wait.
    tcp->connectHook = [&] {
        if (hookRan)
            return; // a second connect started from inside the first: counted below
        hookRan = true;
        for (QWidget* control : ClickableControls(d))
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        // Each of these would start a connect, close the dialog or switch the link if the controls
        // were live.
        d.BitBtn1->click();
        d.BitBtn2->click();
        d.Serial->click();
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_FALSE(d.isHidden());
    };

    d.BitBtn1->click();
    ASSERT_TRUE(hookRan);
    // One call shows that the BitBtn1 click inside the hook started no second connect; the mode
    // still being TCP shows the Serial click was ignored.
    EXPECT_EQ(tcp->connectCalls, 1);
    EXPECT_EQ(form->state.ConnMode, ConnTcp);
    EXPECT_FALSE(form->menu.mConnect->isEnabled());
    EXPECT_TRUE(closedWith(QDialog::Accepted));
    // Once the connect returns, the controls are enabled again.
    for (QWidget* control : ClickableControls(d))
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
}

TEST_F(ConnectionDialogTest, EnterInTheHostFieldClicksNoButton) {
    TfrmComPort& d = openDialog();
    d.TCP->click();
    d.edtHostIP->setFocus();
    // Both Return and Enter are tried, and neither presses a button.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        QTest::keyClick(d.edtHostIP, key);
    EXPECT_EQ(tcp->connectCalls, 0);
    EXPECT_TRUE(notifier.boxes().isEmpty()) << notifier.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(d.isHidden());
    EXPECT_EQ(form->state.ConnMode, ConnTcp);
}

TEST_F(ConnectionDialogTest, LeavingWithoutAChoiceChangesNoLink) {
    // The port is open and the timer running so the checks after leaving show both untouched.
    serial->opened = true;
    form->Timer1->start();
    TfrmComPort& d = openDialog();

    d.BitBtn2->click();
    EXPECT_EQ(form->state.ConnMode, ConnChoosing);
    EXPECT_TRUE(form->menu.mConnect->isEnabled());
    EXPECT_TRUE(serial->isOpen());
    EXPECT_TRUE(form->Timer1->isActive());
    // BitBtn2 closes the dialog as rejected, and the mode stays at ConnChoosing, as opening set
    // it.
    EXPECT_TRUE(closedWith(QDialog::Rejected));
    EXPECT_TRUE(notifier.boxes().isEmpty());
}

TEST_F(ConnectionDialogTest, ChoosingTcpAloneLeavesTheSerialPortAsItWas) {
    serial->opened = true;
    TfrmComPort& d = openDialog();
    d.TCP->click();
    // Choosing TCP alone does not close the serial port; only a connect does.
    EXPECT_TRUE(serial->isOpen());

    d.BitBtn2->click();
    // Leaving keeps a link kind already chosen, whereas in the test before none had been chosen.
    EXPECT_EQ(form->state.ConnMode, ConnTcp);
    EXPECT_TRUE(serial->isOpen());
}

// --- Real devices: the simulator's pseudo-terminals through the real serial port.

class ConnectionDialogSerialTest : public ::testing::Test {
protected:
    // Like the fixture above, but over a real main window whose port ComPort11 opens the
    // simulators' pseudo-terminals.
    TfrmComPort& openDialog() {
        dialog = std::make_unique<TfrmComPort>(form, &form);
        dialog->show();
        return *dialog;
    }

    RecordingNotifier notifier;
    SimulatedPorts sims;
    // Declared before dialog, so the dialog is destroyed first, and after sims, so the window's
    // port closes before the simulators stop.
    TMain_Form form;
    std::unique_ptr<TfrmComPort> dialog;
};

TEST_F(ConnectionDialogSerialTest, ProbeOpensOnlyFreeExistingPortsAndClosesThemAgain) {
    ASSERT_TRUE(sims.start(QStringLiteral("probe"), 1));
    const QString path = sims.paths[0];

    // A name that does not exist never opens.
    EXPECT_FALSE(PortCanOpen(path + QStringLiteral("-missing")));
    EXPECT_TRUE(PortCanOpen(path));
    EXPECT_TRUE(PortCanOpen(path)); // the first probe released it

    QSerialPort other;
    other.setPortName(path);
    ASSERT_TRUE(other.open(QIODevice::ReadWrite)) << other.errorString().toStdString();
    // A port held open by another QSerialPort is refused; once that one closes, the probe succeeds
    // again.
    EXPECT_FALSE(PortCanOpen(path));
    other.close();
    EXPECT_TRUE(PortCanOpen(path));
}

TEST_F(ConnectionDialogSerialTest, FindPortsListsThePortsThatOpenAndOpensTheFirst) {
    ASSERT_TRUE(sims.start(QStringLiteral("find"), 3));
    const QString first = sims.paths[0];
    const QString second = sims.paths[1];
    const QString held = sims.paths[2];
    // A path that was never created, built from a real one.
    const QString missing = first + QStringLiteral("-gone");

    QSerialPort otherProgram;
    otherProgram.setPortName(held);
    ASSERT_TRUE(otherProgram.open(QIODevice::ReadWrite));

    struct Case {
        const char* name;
        QStringList listed;
        QStringList shown;
    };
    const Case cases[] = {
        {"two free ports", {first, second}, {first, second}},
        {"a port that does not exist", {missing, second}, {second}},
        {"a port another program holds", {held, first}, {first}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed first so the port the previous case opened does not count as in use.
        form.ComPort11->close();
        // Lives for this case only and is uninstalled before the next case installs its list.
        InstalledPorts ports(c.listed);
        TfrmComPort& d = openDialog();

        d.Serial->click();
        // Missing and held names drop out, the rest keep their listed order, and the first one
        // shown is selected and opened.
        EXPECT_EQ(Items(*d.PortSelect), c.shown);
        EXPECT_EQ(d.PortSelect->currentIndex(), 0);
        EXPECT_EQ(form.ComPort11->deviceName(), c.shown[0]);
        EXPECT_TRUE(form.ComPort11->isOpen());
        // A port that fails the probe is skipped without any box.
        EXPECT_TRUE(notifier.boxes().isEmpty()) << notifier.texts().join(QLatin1Char('|')).toStdString();
    }
}

// Looking again while our port is open ("포트 찾기 ", or "Serial Port" chosen again): the open
// port is in use, so it is left out of the list, and naming it after the first port listed is
// refused with the port's error; it stays open under its own name. With no other port there is
// nothing to find.
TEST_F(ConnectionDialogSerialTest, FindingPortsAgainLeavesOurOpenPortOut) {
    ASSERT_TRUE(sims.start(QStringLiteral("again"), 3));
    const QString refused = QStringLiteral("Can't perform this operation on an open port");
    struct Case {
        const char* name;
        QStringList listed;
        int chosen; // the port open before looking again
        QStringList shown;
        QString box;
    };
    // With all three listed and port 1 open, ports 0 and 2 are shown and renaming the open port is
    // refused. With only the open port listed, nothing is left to show.
    const Case cases[] = {
        {"other ports", sims.paths, 1, {sims.paths[0], sims.paths[2]}, refused},
        {"the first port open", sims.paths, 0, {sims.paths[1], sims.paths[2]}, refused},
        {"no other port", {sims.paths[0]}, 0, {}, NoPortsText},
    };
    for (const Case& c : cases) {
        InstalledPorts ports(c.listed);
        // Both ways of looking again, by object name: the find button and the Serial choice.
        for (const char* again : {"Port", "Serial"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + again);
            // Closed so each pass starts with the port free and the Serial click can open it.
            form.ComPort11->close();
            TfrmComPort& d = openDialog();
            d.Serial->click();
            Choose(*d.PortSelect, c.chosen);
            // Asserted because every later check compares against this port and its name.
            ASSERT_EQ(form.ComPort11->deviceName(), c.listed[c.chosen]);
            ASSERT_TRUE(form.ComPort11->isOpen());
            ASSERT_TRUE(notifier.boxes().isEmpty()) << notifier.texts().join(QLatin1Char('|')).toStdString();

            d.findChild<QAbstractButton*>(QString::fromLatin1(again))->click();
            EXPECT_EQ(Items(*d.PortSelect), c.shown);
            EXPECT_EQ(notifier.texts(), QStringList{c.box});
            // The refusal leaves the port open under the name it had.
            EXPECT_EQ(form.ComPort11->deviceName(), c.listed[c.chosen]);
            EXPECT_TRUE(form.ComPort11->isOpen());
            // Cleared so the next pass sees only its own box.
            notifier.clear();
        }
    }
}

TEST_F(ConnectionDialogSerialTest, SerialConnectStartsTheSchedulerOnThePort) {
    ASSERT_TRUE(sims.start(QStringLiteral("connect"), 1));
    InstalledPorts ports(sims.paths);
    TfrmComPort& d = openDialog();
    d.Serial->click();

    d.BitBtn1->click();
    EXPECT_TRUE(notifier.boxes().isEmpty()) << notifier.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(form.ComPort11->isOpen());
    // Unlike TCP, a serial link shows FlatPanel3 and hides pnlConnect, and status panel 2 shows
    // the device path.
    EXPECT_EQ(form.Timer1->interval(), 40);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_FALSE(form.FlatPanel3->isHidden());
    EXPECT_TRUE(form.pnlConnect->isHidden());
    EXPECT_FALSE(form.menu.mConnect->isEnabled());
    EXPECT_TRUE(form.menu.mDisconnect->isEnabled());
    EXPECT_FALSE(form.Gauge->isHidden());
    EXPECT_EQ(form.ComSetting->panelText(2), sims.paths[0]);
    EXPECT_EQ(form.state.SerialActive, 1);
    EXPECT_TRUE(d.isHidden());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(ConnectionDialogSerialTest, AChoiceOfSerialIsUndoneByTcpOrByLeaving) {
    ASSERT_TRUE(sims.start(QStringLiteral("undo"), 1));
    InstalledPorts ports(sims.paths);
    // By object name: choosing TCP, and leaving with BitBtn2.
    for (const char* undo : {"TCP", "BitBtn2"}) {
        SCOPED_TRACE(undo);
        TfrmComPort& d = openDialog();
        d.Serial->click();
        ASSERT_TRUE(form.ComPort11->isOpen());

        d.findChild<QAbstractButton*>(QString::fromLatin1(undo))->click();
        // Either way the port opened by the Serial choice is closed, so the next pass can open it
        // again.
        EXPECT_FALSE(form.ComPort11->isOpen());
    }
}

// --- A real TCP connect to the simulator on loopback.

TEST(ConnectionDialogTcp, ConnectsToTheControllerAtTheTypedHost) {
    const QHostAddress address(QStringLiteral("127.0.0.110"));
    const quint16 port = test::FreePort(address);
    // FreePort returns 0 when it finds no free port on this address, and the test cannot go on
    // without one.
    ASSERT_NE(port, 0);
    SimProcess sim;
    ASSERT_TRUE(
        sim.start({QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(address.toString()).arg(port)}, 1));
    RecordingNotifier notifier;
    TMain_Form form;
    TfrmComPort d(form, &form);
    d.show();
    // Set after construction so the dialog dials the simulator's port instead of 502.
    d.tcpPort = port;

    d.TCP->click();
    d.edtHostIP->setText(address.toString());
    d.BitBtn1->click();

    EXPECT_TRUE(notifier.boxes().isEmpty()) << notifier.texts().join(QLatin1Char('|')).toStdString();
    // A real link: connected on the chosen port, lamp lime, polling started and the host shown in
    // status panel 2.
    EXPECT_TRUE(form.IdTCPClient1->isConnected());
    EXPECT_EQ(form.IdTCPClient1->port(), port);
    EXPECT_EQ(PanelColor(*form.pnlConnect), Colors::Lime);
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.ComSetting->panelText(2), address.toString());
    EXPECT_TRUE(d.isHidden());
}

} // namespace
} // namespace qvn
