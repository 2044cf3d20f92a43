// The main window's commands: login through the account check, each opener's effect on the
// link per link kind, the guard against commands without a login, and exit.
#include "console/core/ModbusFrame.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/uMsg.h"
#include "shared/platform/AppSettings.h"
#include "shared/platform/ShellOpen.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qvn {
namespace {

// Swallows the timer events of the objects it watches: their timers never fire by themselves.
class NoTicks : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Timer; }
};

class OpenersTest : public ::testing::Test {
protected:
    OpenersTest() {
        auto serialLink = std::make_unique<test::FakeSerialPort>();
        auto tcpLink = std::make_unique<test::FakeTcpClient>();
        tcp = tcpLink.get();
        form = new TMain_Form(TMain_Form::Links{std::move(serialLink), std::move(tcpLink)});
        KeepUntilExit(form);
        Forms().Main_Form = form;
        // An opener starts the scheduler; on a slow or busy machine its tick could come while the
        // dialog is open or just after it closed, send the poll and take SendNow back before the
        // checks. The tests here call no tick.
        form->Timer1->installEventFilter(&noTicks);
    }
    ~OpenersTest() override { DestroyForms(); }

    // Runs a command whose dialog is modal: records the state while the dialog is open, runs
    // whileShown on it, then closes the dialog. Returns the dialog's object name, or empty when
    // none opened.
    QString runCommand(void (TMain_Form::*command)(), const std::function<void(QWidget*)>& whileShown = {}) {
        QString opened;
        QTimer::singleShot(0, [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                opened = dialog->objectName();
                whileOpen = form->state;
                if (whileShown)
                    whileShown(dialog);
                dialog->close();
            }
        });
        (form->*command)();
        QCoreApplication::processEvents(); // the single shot when no dialog opened
        return opened;
    }

    NoTicks noTicks;
    test::FakeTcpClient* tcp = nullptr;
    TMain_Form* form = nullptr;
    MainState whileOpen;
    test::RecordingNotifier boxes;
};

TEST_F(OpenersTest, LoginAppliesTheAccountsLevelAndModeText) {
    struct Case {
        const char* id;
        const char* password;
        int level;
        const char* mode;
    };
    for (const Case& c :
         {Case{"super", "860472315", 2, "  Super User Mode"}, Case{"admin", "7906", 1, "  Admin User Mode"},
          Case{"guest", "5830", 0, "  User Mode"}}) {
        ASSERT_TRUE(form->loginCheck()(QString::fromLatin1(c.id), QString::fromLatin1(c.password))) << c.id;
        EXPECT_EQ(form->state.OperatorLevel, c.level);
        EXPECT_EQ(form->state.LoggedIn, 1);
        EXPECT_EQ(form->state.SendNow, 1);
        EXPECT_EQ(form->ComSetting->panelText(1), QString::fromLatin1(c.mode));
        EXPECT_TRUE(form->menu.mConnect->isEnabled());
        EXPECT_FALSE(form->menu.mLogin->isEnabled());
    }
    form->state.OperatorLevel = 7;
    EXPECT_FALSE(form->loginCheck()(QStringLiteral("Super"), QStringLiteral("860472315")));
    EXPECT_EQ(form->state.OperatorLevel, 7) << "a failed login changes nothing";
}

TEST_F(OpenersTest, EachOpenerTakesTheLinkAsItsLinkRequires) {
    struct Case {
        const char* what;
        void (TMain_Form::*command)();
        const char* dialog;
        quint8 serialMode; // RectMode while the dialog is open, starting from polling
        quint8 tcpMode;
    };
    using M = TMain_Form;
    const Case cases[] = {
        {"site manager", &M::mSiteManagerClick, "frmSiteSet", 20, 0},
        {"operation", &M::mSystemOperationClick, "frmPoint_Setting", 20, 0},
        {"calibration", &M::mMeasurementSetClick, "frmSetting", 20, 0},
        {"date and time", &M::mDataTimeSetClick, "frmSetTime", 20, 0},
        {"IP settings", &M::mIPSetClick, "frmIPSetting", 20, 0},
        {"controller reset", &M::mControllerResetClick, "frmControl", 20, 0},
        {"factory reset", &M::mFactoryInitialClick, "Factory_Initial", 20, 0}, // on TCP the dialog polls on
        {"alarm test", &M::mAlarmTestClick, "frmAlarmTest", 0, 0},
        {"alarm settings", &M::mAlarmManagerClick, "frmAlarmDefine", 20, 0},
        {"rectifiers", &M::mRectMansgerClick, "frmRect", 12, 12},
    };
    form->state.LoggedIn = 1;
    for (quint8 link : {ConnSerial, ConnTcp}) {
        for (const Case& c : cases) {
            form->state.ConnMode = link;
            form->state.RectMode = rect_mode::Poll;
            QString expectedDialog = QString::fromLatin1(c.dialog);
            if (link == ConnTcp && expectedDialog == QLatin1String("frmPoint_Setting"))
                expectedDialog = QStringLiteral("frmTCP_Alarm_Point");
            EXPECT_EQ(runCommand(c.command), expectedDialog) << c.what;
            EXPECT_EQ(whileOpen.RectMode, link == ConnSerial ? c.serialMode : c.tcpMode)
                << c.what << " link " << int(link);
            // Closing a dialog gives the link back to polling.
            EXPECT_EQ(form->state.RectMode, rect_mode::Poll) << c.what;
            EXPECT_EQ(form->state.SendNow, 1) << c.what;
        }
    }
    EXPECT_EQ(whileOpen.ReadBlockIndex, 2);
    EXPECT_EQ(whileOpen.AutoRequest, 1);
}

// A batch left running by a dialog closed earlier gives the link back to polling when it ends;
// but a dialog opened meanwhile has taken the link, and keeps it until it closes.
TEST_F(OpenersTest, DialogOpenedWhileALeftBatchRunsKeepsTheLinkWhenTheBatchEnds) {
    form->state.LoggedIn = 1;
    form->state.ConnMode = ConnSerial;
    form->state.RectMode = rect_mode::DialogOwnsLink;
    form->ComPort11->open();
    form->state.RegWriteQueue.begin();
    form->QueueWrite(49, 541);
    ASSERT_TRUE(form->StartWrites());
    form->giveLinkBack(); // its dialog was left
    ASSERT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);

    quint8 modeAtTheBatchsEnd = rect_mode::Poll;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        form->state.ReplyFunction = FC_WRITE_SINGLE;
        form->state.RecvData = IntToBytes(49) + IntToBytes(541);
        form->dispatcher.DispatchReply();
        modeAtTheBatchsEnd = form->state.RectMode;
        dialog->close();
    });
    form->mMeasurementSetClick();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Sucess!!")});
    EXPECT_EQ(modeAtTheBatchsEnd, rect_mode::DialogOwnsLink) << "the open dialog keeps the link";
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll) << "until it closes";
}

// Each opening creates a new dialog; the one it replaces is freed, so many openings leave one.
TEST_F(OpenersTest, ManyOpeningsLeaveOneInstancePerDialog) {
    form->state.LoggedIn = 1;
    form->state.ConnMode = ConnSerial;
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(runCommand(&TMain_Form::mSystemOperationClick), QStringLiteral("frmPoint_Setting"));
        ASSERT_EQ(runCommand(&TMain_Form::mDataTimeSetClick), QStringLiteral("frmSetTime"));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int operating = 0;
    int dateTime = 0;
    for (const QWidget* kept : KeptForms()) {
        operating += kept->objectName() == QLatin1String("frmPoint_Setting");
        dateTime += kept->objectName() == QLatin1String("frmSetTime");
    }
    EXPECT_EQ(operating, 1);
    EXPECT_EQ(dateTime, 1);
    EXPECT_EQ(KeptForms().size(), 3); // with the main window
}

// A screen reader reads every window that shows, down to each control, and its questions make
// widgets of their own (a combo box's list): all of it goes with the dialog, so reading many
// openings of the TCP operating dialog leaves no more widgets, windows or forms than one.
TEST_F(OpenersTest, DialogsReadByAScreenReaderAreFreedAllTheSame) {
    form->state.LoggedIn = 1;
    form->state.ConnMode = ConnTcp;
    int read = 0;
    const std::function<void(QAccessibleInterface*)> readTree = [&](QAccessibleInterface* node) {
        if (!node || !node->isValid())
            return;
        ++read;
        node->text(QAccessible::Name);
        node->role();
        node->state();
        for (int i = 0; i < node->childCount(); ++i)
            readTree(node->child(i));
    };
    const auto readDialog = [&](QWidget* dialog) { readTree(QAccessible::queryAccessibleInterface(dialog)); };
    const auto openAndRead = [&] {
        ASSERT_EQ(runCommand(&TMain_Form::mSystemOperationClick, readDialog),
                  QStringLiteral("frmTCP_Alarm_Point"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    openAndRead();
    ASSERT_GT(read, 100) << "the reader reached the controls";
    const qsizetype widgets = QApplication::allWidgets().size();
    const qsizetype windows = QApplication::topLevelWidgets().size();
    const qsizetype forms = KeptForms().size();
    for (int i = 0; i < 20; ++i)
        openAndRead();
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windows);
    EXPECT_EQ(KeptForms().size(), forms);
    EXPECT_EQ(forms, 2); // the main window and the last dialog
}

// The ACL dialog exists on the serial link only; on TCP the command does nothing at all.
TEST_F(OpenersTest, AclSettingsOnlyOnTheSerialLink) {
    form->state.LoggedIn = 1;
    form->state.ConnMode = ConnTcp;
    EXPECT_TRUE(runCommand(&TMain_Form::mACLSetClick).isEmpty());
    form->state.ConnMode = ConnSerial;
    EXPECT_EQ(runCommand(&TMain_Form::mACLSetClick), QStringLiteral("frmACLSetting"));
    EXPECT_EQ(whileOpen.RectMode, rect_mode::DialogOwnsLink);
}

TEST_F(OpenersTest, NoCommandOpensADialogWithoutALogin) {
    for (auto command : {&TMain_Form::mConnectClick, &TMain_Form::mDisconnectClick, &TMain_Form::mLogoutClick,
                         &TMain_Form::mSiteManagerClick, &TMain_Form::mFactoryInitialClick,
                         &TMain_Form::mRectMansgerClick, &TMain_Form::mACLSetClick})
        EXPECT_TRUE(runCommand(command).isEmpty());
    EXPECT_EQ(form->state.RectMode, rect_mode::ControllerInfo);
    EXPECT_EQ(runCommand(&TMain_Form::mLoginClick), QStringLiteral("frmRecControl"));
}

TEST_F(OpenersTest, DisconnectAndLogoutAskFirst) {
    form->state.LoggedIn = 1;
    EXPECT_EQ(runCommand(&TMain_Form::mDisconnectClick), QStringLiteral("OutMessage"));
    EXPECT_EQ(whileOpen.ConfirmKind, 1);
    EXPECT_EQ(runCommand(&TMain_Form::mLogoutClick), QStringLiteral("OutMessage"));
    EXPECT_EQ(whileOpen.ConfirmKind, 2);
}

// With the TCP link up, exit drops it and shows the closing window while the program ends.
TEST_F(OpenersTest, ExitWithTheTcpLinkUpShowsTheClosingWindow) {
    CreateForm(Forms().frmMsg);
    tcp->connectedNow = true;
    form->Timer1->start();
    form->show();
    QSignalSpy closed(form, &TMain_Form::closed);
    form->mExitClick();
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_EQ(tcp->disconnectCalls, 1);
    EXPECT_TRUE(Forms().frmMsg->isVisible());
    EXPECT_TRUE(Forms().frmMsg->Timer1->isActive());
    EXPECT_EQ(Forms().frmMsg->lbMsg->text(), QStringLiteral("Now Closing... Plase, wait 5~20 Seconds!!"));
    EXPECT_EQ(closed.count(), 1);

    Forms().frmMsg->Timer1Timer();
    EXPECT_EQ(Forms().frmMsg->ProgressBar1->value(), 11);
    for (int i = 0; i < 100; ++i)
        Forms().frmMsg->Timer1Timer();
    EXPECT_EQ(Forms().frmMsg->ProgressBar1->value(), 100);
}

TEST_F(OpenersTest, HomepageOpensOnlyAWebAddress) {
    QTemporaryDir dir;
    AppSettings::useFile(dir.filePath(QStringLiteral("settings.ini")));
    AppSettings::setValue(QStringLiteral("Homepage/Url"), QStringLiteral("file:///etc/passwd"));
    QList<QUrl> opened;
    const ScopedShellOpen desktop([&](const QUrl& url) {
        opened << url;
        return true;
    });
    form->Velmora1Click();
    EXPECT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Error);
    EXPECT_TRUE(opened.isEmpty());
    AppSettings::useFile({});
}

// The desktop opens the homepage in a browser; when it has none to start, a box names the
// address, so the operator can open it elsewhere.
TEST_F(OpenersTest, HomepageWithoutABrowserNamesTheAddress) {
    QTemporaryDir dir;
    AppSettings::useFile(dir.filePath(QStringLiteral("settings.ini")));
    const QString address = QStringLiteral("https://homepage.example/qvn-7180");
    AppSettings::setValue(QStringLiteral("Homepage/Url"), address);
    for (const bool browser : {true, false}) {
        SCOPED_TRACE(browser ? "a browser" : "no browser");
        boxes.clear();
        QList<QUrl> opened;
        const ScopedShellOpen desktop([&](const QUrl& url) {
            opened << url;
            return browser;
        });
        form->menu.Velmora1->trigger();
        EXPECT_EQ(opened, QList<QUrl>{QUrl(address)});
        if (browser) {
            EXPECT_TRUE(boxes.boxes().isEmpty());
        } else {
            ASSERT_EQ(boxes.boxes().size(), 1);
            EXPECT_EQ(boxes.boxes()[0].kind, Notifier::Kind::Warning);
            EXPECT_TRUE(boxes.boxes()[0].text.contains(address)) << boxes.boxes()[0].text.toStdString();
        }
    }
    AppSettings::useFile({});
}

} // namespace
} // namespace qvn
