// The UDP console from the keyboard: from its start screen through the login, the PC address, the
// connection, each function button's dialog and "종료 "; every settings dialog opens on a field,
// Tab reaches its "설정 ", Enter, Return or Space on it leaves what a click leaves, and Esc leaves
// the dialog; Tab follows the screen in the IP and operating dialogs.
#include "shared/forms/FormKeeper.h"
#include "shared/forms/Password.h"
#include "tests/support/Keyboard.h"
#include "tests/support/OperatingTabOrder.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"
#include "tests/udpconsole/dialogs/DialogStatus.h"
#include "tests/udpconsole/dialogs/UdpSettingsDialogTable.h"
#include "udpconsole/forms/dialogs/ACL_Set.h"
#include "udpconsole/forms/dialogs/Alarm_Define.h"
#include "udpconsole/forms/dialogs/Alarm_Point.h"
#include "udpconsole/forms/dialogs/IP_Set.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"
#include "udpconsole/forms/main/UdpStatusPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace qvn::udp {
namespace {

using test::Focused;
using test::Press;

class UdpKeyboardTest : public ::testing::Test {
protected:
    UdpKeyboardTest() {
        form = new TMain_Form(UdpPorts{test::FreeUdpPort(QHostAddress::LocalHost), 0});
        KeepUntilExit(form);
        Forms().Main_Form = form;
    }
    ~UdpKeyboardTest() override { DestroyForms(); }

    // As the last status reply of a controller in service leaves them for the dialogs.
    void fillStatus() {
        SetStatus(*form);
        form->LastStatus.SettingWords = ServiceWords();
    }

    // Runs keys in the next modal window the command opens, once it is the active window.
    static void inNextModal(std::function<void(QWidget&)> keys) {
        QTimer::singleShot(0, [keys] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr) << "no window opened";
            ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
            keys(*modal);
        });
    }

    TMain_Form* form = nullptr;
    test::RecordingNotifier boxes;
};

TEST_F(UdpKeyboardTest, StartScreenWithoutAMouse) {
    ASSERT_TRUE(test::ShowActive(*form));
    ASSERT_EQ(Focused(), form->Log_In) << "the console opens on \"Log-In\"";

    // "Log-In": the account typed, Tab to the password, Enter.
    inNextModal([](QWidget& login) {
        EXPECT_EQ(login.objectName(), QStringLiteral("frmRecControl"));
        QTest::keyClicks(Focused(), QStringLiteral("admin"));
        Press(Qt::Key_Tab);
        QTest::keyClicks(Focused(), QStringLiteral("7906"));
        Press(Qt::Key_Return);
    });
    Press(Qt::Key_Return);
    ASSERT_TRUE(form->Log_In->isHidden()) << "logged in";
    // Offscreen there is no window manager to give the window back its activation.
    ASSERT_TRUE(test::ShowActive(*form));
    ASSERT_EQ(Focused(), form->IP_Read) << "the work goes on at \" PC IP 읽기 \"";

    // " PC IP 읽기 ", then the loopback address (the list's last) chosen in the list.
    Press(Qt::Key_Return);
    ASSERT_GT(form->CBoxLAdressen->count(), 0);
    ASSERT_FALSE(form->btnConnect->isHidden());
    test::TabTo(form->CBoxLAdressen);
    Press(Qt::Key_End);
    EXPECT_EQ(form->state.PC_IP, QStringLiteral("127.0.0.1"));

    // "통신연결".
    test::TabTo(form->btnConnect);
    ASSERT_EQ(Focused(), form->btnConnect);
    Press(Qt::Key_Return);
    ASSERT_EQ(form->btnConnect->text(), QStringLiteral("통신해제"));
    for (QPushButton* button : form->functionButtons())
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();

    // Each function button opens its window, Esc leaves it.
    for (QPushButton* button : form->functionButtons()) {
        SCOPED_TRACE(button->objectName().toStdString());
        test::TabTo(button);
        ASSERT_EQ(Focused(), button);
        QString opened;
        inNextModal([&opened](QWidget& window) {
            opened = window.objectName();
            Press(Qt::Key_Escape);
        });
        Press(Qt::Key_Return);
        EXPECT_FALSE(opened.isEmpty());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << opened.toStdString() << " was left";
        ASSERT_TRUE(test::ShowActive(*form));
    }

    // "종료 ".
    QSignalSpy closed(form, &TMain_Form::closed);
    test::TabTo(form->Exit);
    ASSERT_EQ(Focused(), form->Exit);
    Press(Qt::Key_Return);
    EXPECT_EQ(closed.count(), 1);
}

using test::Tick;

class UdpSettingsKeyboardTest : public UdpKeyboardTest,
                                public ::testing::WithParamInterface<UdpSettingsCase> {
protected:
    // Back to the state the opener leaves: nothing waiting to be sent.
    void restart() {
        UdpMainState& state = form->state;
        state.LoggedIn = 1; // the operator the dialogs send for
        state.RectMode = rect_mode::Paused;
        state.IPSetData.clear();
        state.ACLSetData.clear();
        state.AlarmSetData.clear();
        state.OperateSetData.clear();
        boxes.clear();
    }
    // What the OK left for the scheduler's next tick.
    QStringList left() const {
        const UdpMainState& state = form->state;
        QStringList what{QStringLiteral("mode %1").arg(state.RectMode)};
        for (const QByteArray* data :
             {&state.IPSetData, &state.ACLSetData, &state.AlarmSetData, &state.OperateSetData})
            what << QString::fromLatin1(data->toHex());
        for (const test::RecordingNotifier::Box& box : boxes.boxes())
            what << QStringLiteral("box ") + box.text;
        return what;
    }
};

TEST_P(UdpSettingsKeyboardTest, TabReachesTheOkAndItsKeysLeaveWhatAClickLeaves) {
    const UdpSettingsCase& c = GetParam();
    fillStatus();
    restart();
    const QStringList before = left();
    std::unique_ptr<QDialog> clicked(c.made.create(*form));
    clicked->show();
    c.choose(*clicked);
    QTest::mouseClick(clicked->findChild<QPushButton*>(QString::fromLatin1(c.ok)), Qt::LeftButton);
    const QStringList byClick = left();
    ASSERT_NE(byClick, before) << "the click leaves a setting to send";
    clicked.reset();

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        restart();
        std::unique_ptr<QDialog> dialog(c.made.create(*form));
        test::TabToTheOk(*dialog, c.ok, [&] { c.choose(*dialog); });
        if (HasFatalFailure())
            return;
        Press(key);
        EXPECT_EQ(left(), byClick);

        Press(Qt::Key_Escape);
        EXPECT_TRUE(dialog->isHidden()) << "Esc leaves";
    }
}

// Each field an OK reads, emptied from the keyboard, the focus moved on by Tab to "설정 " and the
// OK pressed by keyboard, every box ticked so that the field takes part: the setting is left for
// the next tick or a box says why not; an OK never does nothing at all.
TEST_P(UdpSettingsKeyboardTest, EmptiedFieldTabbedPastLeavesTheSettingOrSaysWhy) {
    const UdpSettingsCase& c = GetParam();
    fillStatus();
    restart();
    const QStringList before = left();
    const qsizetype fieldCount = [&] {
        std::unique_ptr<QDialog> dialog(c.made.create(*form));
        return test::TypedFields(*dialog).size();
    }();
    for (qsizetype i = 0; i < fieldCount; ++i) {
        restart();
        std::unique_ptr<QDialog> dialog(c.made.create(*form));
        ASSERT_TRUE(test::ShowActive(*dialog));
        c.choose(*dialog);
        test::TickEvery(*dialog);
        QLineEdit* field = test::TypedFields(*dialog).value(i);
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(test::FieldName(*field).toStdString());
        test::EmptyByKeyboard(*field);
        auto* ok = dialog->findChild<QPushButton*>(QString::fromLatin1(c.ok));
        test::TabTo(ok);
        ASSERT_EQ(Focused(), ok);
        Press(Qt::Key_Return);
        EXPECT_NE(left(), before) << "nothing left to send and nothing said";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySettingsDialog, UdpSettingsKeyboardTest,
                         ::testing::ValuesIn(UdpSettingsDialogs),
                         [](const ::testing::TestParamInfo<UdpSettingsCase>& info) {
                             return test::CaseName(info.param.what);
                         });

TEST_F(UdpKeyboardTest, IpDialogTabGoesFromEachBoxToItsOctets) {
    fillStatus();
    TfrmIPSetting dialog(*form);
    ASSERT_TRUE(test::ShowActive(dialog));
    QStringList expected =
        test::AddressRowStops("IP") + test::AddressRowStops("GW") + test::AddressRowStops("SM");
    expected << QStringLiteral("bbtnOK") << QStringLiteral("BitBtn2");
    EXPECT_EQ(test::Names(test::TabRing()), expected);
}

TEST_F(UdpKeyboardTest, OperatingDialogTabsColumnByColumnAndTheGraphLast) {
    TfrmPoint_Setting dialog(*form);
    test::ExpectOperatingTabOrder(dialog);
}

} // namespace
} // namespace qvn::udp
