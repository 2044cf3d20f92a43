// An operator's session as the program is used, through its own windows and timers, against
// the simulator on a pseudo-terminal: log in, connect, watch the status page fill, disconnect,
// connect again without a new login, log out.
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/pages/StatusPage.h"
#include "console/platform/SerialPortList.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/Password.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"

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

TEST_F(OperatorSession, WrongPasswordByTheButtonClosesTheDialogWithAMessage) {
    login(QStringLiteral("super"), QStringLiteral("7906"));
    EXPECT_EQ(boxes.texts(), QStringList{" Please try again "});
    EXPECT_EQ(form->state.LoggedIn, 0);
    EXPECT_FALSE(form->menu.mConnect->isEnabled());
}

} // namespace
} // namespace qvn
