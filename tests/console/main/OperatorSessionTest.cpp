// An operator's session as the program is used, through its own windows and timers, against
// the simulator on a pseudo-terminal: log in, connect, watch the status page fill, disconnect,
// connect again without a new login, log out.
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/dialogs/Port.h"
#include "shared/forms/u_hist.h"
#include "console/forms/pages/StatusPage.h"
#include "console/platform/SerialPortList.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/Password.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/ProgramExit.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "tests/support/TrafficLog.h"
#include "shared/forms/HistoryWindow.h"
#include "shared/history/HistoryRecords.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace qvn {
namespace {

constexpr int WaitMs = 10000;

// Runs act on the modal dialog of type T that command opens, from inside its modal loop.
template <class T> void withModal(const std::function<void()>& command, const std::function<void(T&)>& act) {
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*dialog);
    });
    command();
}

class OperatorSession : public ::testing::Test {
protected:
    OperatorSession() {
        SetTraceSink([](const QByteArray&) {});
        CreateStartupForms();
        form = Forms().Main_Form;
    }
    ~OperatorSession() override {
        DestroyForms();
        SerialPortList::install(nullptr);
        SetTraceSink({});
    }

    void login(const QString& id, const QString& password) {
        withModal<TfrmRecControl>([this] { form->menu.mLogin->trigger(); },
                                  [&](TfrmRecControl& dialog) {
                                      QTest::keyClicks(dialog.ID_Input, id);
                                      QTest::keyClicks(dialog.PW_Input, password);
                                      QTest::mouseClick(dialog.bbtnOK, Qt::LeftButton);
                                  });
    }

    void connectSerial() {
        withModal<TfrmComPort>([this] { form->menu.mConnect->trigger(); },
                               [](TfrmComPort& dialog) {
                                   QTest::mouseClick(dialog.Serial, Qt::LeftButton);
                                   QTest::mouseClick(dialog.BitBtn1, Qt::LeftButton);
                               });
    }

    void confirm(QAction* item) {
        withModal<TOutMessage>(
            [item] { item->trigger(); },
            [](TOutMessage& dialog) { QTest::mouseClick(dialog.BitBtnI_OK, Qt::LeftButton); });
    }

    TMain_Form* form = nullptr;
    test::RecordingNotifier boxes;
};

TEST_F(OperatorSession, LoginConnectWatchDisconnectReconnectLogout) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttySession140"));
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path}, 1));
    const FixedSerialPortList ports({path});
    SerialPortList::install(&ports);
    form->show();

    login(QStringLiteral("admin"), QStringLiteral("7906"));
    EXPECT_EQ(form->state.OperatorLevel, 1);
    EXPECT_EQ(form->ComSetting->panelText(1), QStringLiteral("  Admin User Mode"));
    ASSERT_TRUE(form->menu.mConnect->isEnabled());

    connectSerial();
    EXPECT_TRUE(form->Timer1->isActive());
    EXPECT_EQ(form->ComSetting->panelText(2), path);
    // The real scheduler: connect sequence at 40 ms ticks, then polling at 200 ms.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !form->GroupBox1->isHidden() && form->state.NetRegs[1] != 0; }, WaitMs));
    EXPECT_EQ(form->TabSheet1->Label_AC3R->text(), QStringLiteral("AC전압 : 220 V"));
    EXPECT_TRUE(form->menu.mAlarmTest->isEnabled()) << "admin on the serial link";
    EXPECT_FALSE(form->menu.mFactoryInitial->isEnabled());
    EXPECT_TRUE(form->menu.mACLSet->isEnabled());
    EXPECT_EQ(form->Timer1->interval(), 200);

    confirm(form->menu.mDisconnect);
    EXPECT_FALSE(form->Timer1->isActive());
    EXPECT_FALSE(form->ComPort11->isOpen());
    EXPECT_TRUE(form->GroupBox1->isHidden());
    EXPECT_TRUE(form->menu.mConnect->isEnabled());

    // Polling resumes in the state it left, without a new login or a new connect sequence.
    connectSerial();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->GroupBox1->isHidden(); }, WaitMs));
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);

    confirm(form->menu.mLogout);
    EXPECT_EQ(form->state.LoggedIn, 0);
    EXPECT_TRUE(form->menu.mLogin->isEnabled());
    EXPECT_FALSE(form->menu.mConnect->isEnabled());
    EXPECT_TRUE(form->menu.mACLSet->isEnabled()) << "the ACL item keeps its state";
    EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(QStringLiteral(", ")).toStdString();
}

// A history download asks for record after record on its own. Ended by the operator's session
// (a disconnect, a logout), it asks nothing more, its window says why and keeps its rows, and the
// next session polls: no record request of it reaches the controller afterwards, and its
// completion box never shows.
TEST_F(OperatorSession, TheSessionsEndEndsTheDownloadRunningInIt) {
    for (const bool logout : {false, true}) {
        SCOPED_TRACE(logout ? "logout" : "disconnect");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ttySession141"));
        const QString log = dir.filePath(QStringLiteral("traffic.log"));
        test::SimProcess sim;
        ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path, QStringLiteral("--log"), log}, 1));
        const FixedSerialPortList ports({path});
        SerialPortList::install(&ports);
        login(QStringLiteral("admin"), QStringLiteral("7906"));
        connectSerial();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form->GroupBox1->isHidden(); }, WaitMs));

        HistoryWindow* window = form->beginHistory(history_kind::Alarm);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->recordsShown() >= 5; }, WaitMs));
        confirm(logout ? form->menu.mLogout : form->menu.mDisconnect);
        EXPECT_EQ(form->state.HistoryActive, 0);
        EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Download stopped"))) << window->windowTitle().toStdString();
        EXPECT_TRUE(window->bbtFileSave->isEnabled()) << "the rows received can be saved";
        const int shown = window->recordsShown();
        const auto recordRequests = [&] {
            int requests = 0;
            for (const test::LoggedFrame& frame : test::ReadTrafficLog(log))
                requests += frame.request && frame.bytes.startsWith(QByteArray::fromHex("014100040102")) ? 1 : 0;
            return requests;
        };
        const int asked = recordRequests();

        // The next session, and the stopped window closed in it: polling, nothing of the download.
        if (logout)
            login(QStringLiteral("admin"), QStringLiteral("7906"));
        connectSerial();
        form->state.InputRegs[7] = 0;
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->state.InputRegs[7] == 220; }, WaitMs));
        window->bbtClose->click();
        form->state.InputRegs[7] = 0;
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->state.InputRegs[7] == 220; }, WaitMs));
        EXPECT_EQ(recordRequests(), asked);
        EXPECT_EQ(window->recordsShown(), shown);
        EXPECT_TRUE(boxes.texts().filter(QStringLiteral("저장됨")).isEmpty()) << boxes.texts().join('|').toStdString();
        confirm(form->menu.mDisconnect);
        SerialPortList::install(nullptr);
    }
}

// "종료" while a history download runs in its modal window (reached past it, as a screen reader
// does): the program ends at once, although that window refuses to close while records are
// awaited.
TEST_F(OperatorSession, ExitDuringADownloadEndsTheProgramAtOnce) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttySession142"));
    test::SimProcess sim;
    ASSERT_TRUE(sim.start({QStringLiteral("--rtu"), path}, 1));
    const FixedSerialPortList ports({path});
    SerialPortList::install(&ports);
    login(QStringLiteral("admin"), QStringLiteral("7906"));
    connectSerial();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->GroupBox1->isHidden(); }, WaitMs));
    EndProgramWhenClosed(form);

    bool downloadWindowReturned = false;
    QTimer::singleShot(0, form, [&] {
        form->mAlarmLogClick(); // its window, modal, until the program ends
        downloadWindowReturned = true;
    });
    QTimer exit; // from inside the window's modal loop, once records arrive
    QObject::connect(&exit, &QTimer::timeout, [&] {
        const HistoryWindow* window = Forms().frmHistory;
        if (window && window->isVisible() && window->recordsShown() >= 3) {
            exit.stop();
            form->mExitClick();
        }
    });
    exit.start(20);
    QTimer hang; // what a program that keeps running would meet
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    hang.start(WaitMs * 3);

    EXPECT_EQ(QCoreApplication::exec(), 0) << "the program kept running";
    EXPECT_TRUE(downloadWindowReturned);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(OperatorSession, WrongPasswordByTheButtonClosesTheDialogWithAMessage) {
    login(QStringLiteral("super"), QStringLiteral("7906"));
    EXPECT_EQ(boxes.texts(), QStringList{" Please try again "});
    EXPECT_EQ(form->state.LoggedIn, 0);
    EXPECT_FALSE(form->menu.mConnect->isEnabled());
}

} // namespace
} // namespace qvn
