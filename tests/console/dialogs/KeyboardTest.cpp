// The console from the keyboard: every settings dialog opens on a field, Tab from there reaches
// its OK-type button, Enter, Return or Space on it sends what a click sends (a text typed past a
// field's range included), and Esc leaves; Enter presses the focused "접속 " and "예 "; Tab
// follows the screen in the IP and operating dialogs.
#include "SettingsDialogTable.h"
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/main/MenuGating.h"
#include "tests/support/OperatingTabOrder.h"

#include <QAction>

namespace qvn {
namespace {

using test::Focused;
using test::Press;
using test::SettingsDialogCase;
using test::SettingsDialogs;

class KeyboardTest : public test::SettingsDialogsFixture {};

class SettingsDialogKeyboardTest : public KeyboardTest,
                                   public ::testing::WithParamInterface<SettingsDialogCase> {};

TEST_P(SettingsDialogKeyboardTest, TabReachesTheOkAndItsKeysSendWhatAClickSends) {
    const SettingsDialogCase& c = GetParam();
    restart(c.link);
    std::unique_ptr<QDialog> clicked(c.made.create(*form));
    clicked->show();
    c.choose(*clicked);
    keepMapping();
    QTest::mouseClick(clicked->findChild<QPushButton*>(QString::fromLatin1(c.ok)), Qt::LeftButton);
    const QStringList byClick = sent();
    ASSERT_FALSE(byClick.isEmpty()) << "the click sends something";
    clicked.reset();

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(testing::Message() << "key " << key);
        restart(c.link);
        std::unique_ptr<QDialog> dialog(c.made.create(*form));
        test::TabToTheOk(*dialog, c.ok, [&] { c.choose(*dialog); });
        if (HasFatalFailure())
            return;
        keepMapping();
        Press(key);
        EXPECT_EQ(sent(), byClick);

        if (dialog->isVisible()) {
            Press(Qt::Key_Escape);
            EXPECT_TRUE(dialog->isHidden()) << "Esc leaves";
        }
    }
}

// Each field an OK reads, emptied from the keyboard, the focus moved on by Tab to the OK and the
// OK pressed by keyboard, every box ticked so that the field takes part: the setting goes out
// (a field left on the way is refilled, and some fields may go out empty) or a box says why it
// did not; an OK never does nothing at all.
TEST_P(SettingsDialogKeyboardTest, EmptiedFieldTabbedPastSendsOrSaysWhy) {
    const SettingsDialogCase& c = GetParam();
    restart(c.link);
    const qsizetype fieldCount = [&] {
        std::unique_ptr<QDialog> dialog(c.made.create(*form));
        return test::TypedFields(*dialog).size();
    }();
    for (qsizetype i = 0; i < fieldCount; ++i) {
        restart(c.link);
        std::unique_ptr<QDialog> dialog(c.made.create(*form));
        ASSERT_TRUE(test::ShowActive(*dialog));
        c.choose(*dialog);
        test::TickEvery(*dialog);
        QLineEdit* field = test::TypedFields(*dialog).value(i);
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(test::FieldName(*field).toStdString());
        // A field the dialog refills at once (the year of the date and time dialog) is emptied all
        // the same: what counts is what the OK makes of it.
        test::EmptyByKeyboard(*field);
        auto* ok = dialog->findChild<QPushButton*>(QString::fromLatin1(c.ok));
        test::TabTo(ok);
        ASSERT_EQ(Focused(), ok);
        keepMapping();
        Press(Qt::Key_Return);
        EXPECT_FALSE(sent().isEmpty()) << "nothing sent and nothing said";
    }
}

INSTANTIATE_TEST_SUITE_P(EverySettingsDialog, SettingsDialogKeyboardTest,
                         ::testing::ValuesIn(SettingsDialogs),
                         [](const ::testing::TestParamInfo<SettingsDialogCase>& info) {
                             return test::CaseName(info.param.what);
                         });

// Connecting by keyboard: "TCP/IP (HOST)" by an arrow key and Space, the host typed, Enter on
// "접속 ".
TEST_F(KeyboardTest, EnterOnTheFocusedConnectButtonConnects) {
    restart(ConnSerial);
    form->state.ConnMode = ConnChoosing;
    tcp->connectedNow = false;
    TfrmComPort dialog(*form);
    ASSERT_TRUE(test::ShowActive(dialog));
    EXPECT_EQ(Focused(), dialog.Serial);

    // The two links are one stop: an arrow key moves to the other, Space chooses it.
    Press(Qt::Key_Down);
    ASSERT_EQ(Focused(), dialog.TCP);
    Press(Qt::Key_Space);
    ASSERT_TRUE(dialog.TCP->isChecked());
    EXPECT_EQ(form->state.ConnMode, ConnTcp);
    test::TabTo(dialog.edtHostIP);
    dialog.edtHostIP->selectAll();
    QTest::keyClicks(dialog.edtHostIP, QStringLiteral("127.0.0.1"));
    test::TabTo(dialog.BitBtn1);
    ASSERT_EQ(Focused(), dialog.BitBtn1);
    Press(Qt::Key_Return);

    EXPECT_TRUE(dialog.isHidden());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tcp->connectCalls, 1);
    EXPECT_EQ(tcp->hostName, QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(form->Timer1->isActive());
}

// The confirmation opens on "예 ": Enter carries the disconnect out, Esc leaves it undone.
TEST_F(KeyboardTest, EnterOnTheFocusedYesConfirms) {
    struct Case {
        Qt::Key key;
        bool confirmed;
    };
    for (const Case& c :
         {Case{Qt::Key_Return, true}, Case{Qt::Key_Enter, true}, Case{Qt::Key_Escape, false}}) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        restart(ConnSerial);
        GateOnLogin(form->menu);
        form->menu.mConnect->setEnabled(false);
        form->state.ConfirmKind = 1;
        TOutMessage dialog(*form);
        ASSERT_TRUE(test::ShowActive(dialog));
        ASSERT_EQ(Focused(), dialog.BitBtnI_OK);
        Press(c.key);
        EXPECT_TRUE(dialog.isHidden());
        EXPECT_EQ(form->menu.mConnect->isEnabled(), c.confirmed);
        EXPECT_EQ(form->state.ConfirmKind, c.confirmed ? 0 : 1);
    }
}

// Each address row is its box, then its octets, as the rows read.
TEST_F(KeyboardTest, IpDialogTabGoesFromEachBoxToItsOctets) {
    TfrmIPSetting dialog(*form);
    ASSERT_TRUE(test::ShowActive(dialog));
    QStringList expected = test::AddressRowStops("IP") + test::AddressRowStops("GW") +
                           test::AddressRowStops("SM") + test::AddressRowStops("MAC", 6);
    expected << QStringLiteral("edtBCode") << QStringLiteral("Button_Mac") << QStringLiteral("btnDefault")
             << QStringLiteral("btnAllCheck") << QStringLiteral("bbtnOK") << QStringLiteral("BitBtn2");
    EXPECT_EQ(test::Names(test::TabRing()), expected);
}

TEST_F(KeyboardTest, OperatingDialogsTabColumnByColumnAndTheGraphLast) {
    {
        SCOPED_TRACE("serial");
        TfrmPoint_Setting dialog(*form);
        test::ExpectOperatingTabOrder(dialog);
    }
    {
        SCOPED_TRACE("TCP");
        restart(ConnTcp);
        TfrmTCP_Alarm_Point dialog(*form);
        test::ExpectOperatingTabOrder(dialog);
    }
}

} // namespace
} // namespace qvn
