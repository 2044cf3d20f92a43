// The console from the keyboard: every settings dialog opens on a field, Tab from there reaches
// its OK-type button, Enter, Return or Space on it sends what a click sends (a text typed past a
// field's range included), and Esc leaves; Enter presses the focused "접속 " and "예 "; Tab
// follows the screen in the IP and operating dialogs.
#include "tests/support/Keyboard.h"
#include "OperatingDialogFixture.h"
#include "console/core/ControllerRecords.h"
#include "console/core/DryContacts.h"
#include "console/forms/dialogs/ACL_Set.h"
#include "console/forms/dialogs/AC_Count.h"
#include "console/forms/dialogs/AD_Setting.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/dialogs/Alarm_Point.h"
#include "console/forms/dialogs/Alarm_Test.h"
#include "console/forms/dialogs/Batt_Count.h"
#include "console/forms/dialogs/Control.h"
#include "console/forms/dialogs/Control_Infor.h"
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/dialogs/FactoryInitial.h"
#include "console/forms/dialogs/IP_Set.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/dialogs/SetTime.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/history/Initial.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/MenuGating.h"
#include "console/forms/mapping/Define.h"
#include "console/forms/widgets/RadioGroup.h"
#include "shared/forms/AlarmCheckLists.h"
#include "shared/forms/FormKeeper.h"
#include "shared/platform/Clock.h"
#include "tests/support/OperatingTabOrder.h"

#include <QAction>
#include <QLineEdit>
#include <QRadioButton>

namespace qvn {
namespace {

using test::Focused;
using test::Press;

// Contact 3 in use, "PUMP", AC alarm 0 and ENV alarm 2 mapped.
const QByteArray Contact3Record = QByteArray::fromHex("0301010450554d5002010400 02");
// MAC 00.1A.2B.3C.4D.5E, IP 192.168.50.5, mask 255.255.255.0, gateway 192.168.50.1, no managers.
const QByteArray NetworkRecord =
    QByteArray::fromHex("001a2b3c4d5e c0a83205 ffffff00 c0a83201"
                        "0000000000 0000000000 0000000000 0000000000 0000000000");

class KeyboardTest : public test::OperatingDialogFixture {
protected:
    KeyboardTest() : OperatingDialogFixture(ConnSerial) {
        Forms().Main_Form = form.get();
        MainState& state = form->state;
        state.InputRegs[39] = 0x1F00; // all five contacts in use
        ParseDryContact(Contact3Record, state.DryContacts);
        state.DryContactIndex = 2;
        EXPECT_TRUE(ParseIPSetRecord(NetworkRecord, state.IPSetTexts));
        state.ControllerInfo = {22, 25, 6, 16, 3, 0, 0, 0, 24, 5, 28, 7, 0x00, 0x00, 0x2A};
        start = state;
    }
    ~KeyboardTest() override {
        Forms().Main_Form = nullptr;
        DestroyKeptForms();
        Forms() = ConsoleForms{};
    }

    // Back to the state the fixture made, on link: nothing sent, nothing waiting.
    void restart(quint8 link) {
        if (form->WritesPending())
            form->AbandonWrites();
        form->state = start;
        form->state.ConnMode = link;
        form->state.RectMode = link == ConnSerial ? rect_mode::DialogOwnsLink : rect_mode::Poll;
        serial->written.clear();
        tcp->written.clear();
        DisableTimer(*form->Timer1);
        boxes.clear();
    }

    // What the OK did: the frames on the wire, the writes its batch queued, the mapping it kept.
    QStringList sent() {
        QStringList what;
        for (const QByteArray& frame : serial->written + tcp->written)
            what << QStringLiteral("frame ") + QString::fromLatin1(frame.toHex());
        if (form->WritesPending())
            for (const RegisterWrite& pair : startedBatch())
                what << QStringLiteral("write %1=%2").arg(pair.reg).arg(pair.word);
        if (form->state.DryContactEditMap != mappingBefore)
            what << QStringLiteral("mapping kept");
        for (const test::RecordingNotifier::Box& box : boxes.boxes())
            what << QStringLiteral("box ") + box.text;
        serial->written.clear();
        tcp->written.clear();
        return what;
    }

    // The mapping as the dialog left it before its OK.
    void keepMapping() { mappingBefore = form->state.DryContactEditMap; }

    MainState start;
    DryContactMap mappingBefore{};
    ScopedClock clock{QDateTime(QDate(2025, 6, 16), QTime(9, 30, 5))};
};

// One settings dialog: how it is opened, what the operator chooses before the OK, its OK.
struct SettingsDialogCase {
    const char* what;
    quint8 link;
    std::function<QDialog*(TMain_Form&)> open;
    std::function<void(QDialog&)> choose;
    const char* ok;
};

using test::Tick;
void Type(QDialog& dialog, const char* field, const char* text) {
    dialog.findChild<QLineEdit*>(QString::fromLatin1(field))->setText(QString::fromUtf8(text));
}
void Pick(QDialog& dialog, const char* group) {
    dialog.findChild<RadioGroup*>(QString::fromLatin1(group))->item(0)->click();
}
template <class T> std::function<QDialog*(TMain_Form&)> Opens() {
    return [](TMain_Form& main) { return new T(main); };
}

const SettingsDialogCase SettingsDialogs[] = {
    {"calibration", ConnSerial, Opens<TfrmSetting>(),
     [](QDialog& d) {
         Tick(d, "cbACVR");
         Type(d, "MskACVR", "220.5");
     },
     "BitBtnOK"},
    {"date and time", ConnSerial, Opens<TfrmSetTime>(), [](QDialog&) {}, "bbtOK"},
    {"history clear", ConnSerial, Opens<TfrmInitial>(),
     [](QDialog& d) { static_cast<TfrmInitial&>(d).chooseItem(0); }, "BitBtnI_OK"},
    {"reset", ConnSerial, Opens<TfrmControl>(), [](QDialog& d) { Pick(d, "rgInitial"); }, "BitBtnOK"},
    {"alarm settings", ConnSerial, Opens<TfrmAlarmDefine>(), [](QDialog& d) { Tick(d, "CkDry3"); },
     "BitBtnOK"},
    // The last field before the buttons holds a text past its range (1 to 100) that the operator
    // has not left: the OK reads it as typed, by mouse or by keyboard.
    {"operating", ConnSerial, Opens<TfrmPoint_Setting>(),
     [](QDialog& d) {
         Tick(d, "ckbFLV");
         Tick(d, "ckbTC_Cell");
         Type(d, "mskTC_Cell", "150");
     },
     "BitBtnOK"},
    {"TCP operating", ConnTcp, Opens<TfrmTCP_Alarm_Point>(),
     [](QDialog& d) {
         Tick(d, "ckbEQV");
         Tick(d, "ckbTC_Cell");
         Type(d, "mskTC_Cell", "150");
     },
     "BitBtnOK"},
    {"contact mapping", ConnSerial, Opens<TfrmDefine>(),
     [](QDialog& d) { static_cast<TfrmDefine&>(d).lists->setTicked(AlarmGroup::DC, 1, true); }, "BitBtnOK"},
    {"controller information", ConnSerial, Opens<TfrmSiteSet>(), [](QDialog& d) { Type(d, "edtSN", "42"); },
     "BitBtnSet"},
    {"factory reset", ConnSerial, Opens<TFactory_Initial>(), [](QDialog& d) { Pick(d, "rgFactoryInitial"); },
     "BitBtnI_OK"},
    {"AC counter", ConnSerial, Opens<TfrmAC_Count>(), [](QDialog& d) { Tick(d, "ckbAC_Cnt"); }, "BitBtnI_OK"},
    {"battery counter", ConnSerial, Opens<TfrmBatt_Count>(), [](QDialog& d) { Tick(d, "ckbBatt_Cnt"); },
     "BitBtnI_OK"},
    {"alarm test", ConnSerial, Opens<TfrmAlarmTest>(), [](QDialog&) {}, "BitBtnOK"},
    {"ACL", ConnSerial, Opens<TfrmACLSetting>(), [](QDialog& d) { Tick(d, "cbACL1_SET_EN"); }, "bbtnOK"},
    {"IP", ConnSerial, Opens<TfrmIPSetting>(), [](QDialog& d) { Tick(d, "cbIP_SET_EN"); }, "bbtnOK"},
};

class SettingsDialogKeyboardTest : public KeyboardTest,
                                   public ::testing::WithParamInterface<SettingsDialogCase> {};

TEST_P(SettingsDialogKeyboardTest, TabReachesTheOkAndItsKeysSendWhatAClickSends) {
    const SettingsDialogCase& c = GetParam();
    restart(c.link);
    std::unique_ptr<QDialog> clicked(c.open(*form));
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
        std::unique_ptr<QDialog> dialog(c.open(*form));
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
