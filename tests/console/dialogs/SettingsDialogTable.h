#pragma once

// Every settings dialog of the console as the operator meets it: how it is made (anew, or into
// its form variable as its opener makes it), what the operator chooses before its OK, and the
// OK. The fixture is a main window on fake links holding what the connect sequence and the
// status reads leave for the dialogs, with an operator logged in, and it lists what an OK did.
#include "OperatingDialogFixture.h"
#include "console/core/ControllerRecords.h"
#include "console/core/DryContacts.h"
#include "console/core/WriteHold.h"
#include "console/forms/dialogs/ACL_Set.h"
#include "console/forms/dialogs/AC_Count.h"
#include "console/forms/dialogs/AD_Setting.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/dialogs/Alarm_Point.h"
#include "console/forms/dialogs/Alarm_Test.h"
#include "console/forms/dialogs/Batt_Count.h"
#include "console/forms/dialogs/Control.h"
#include "console/forms/dialogs/Control_Infor.h"
#include "console/forms/dialogs/FactoryInitial.h"
#include "console/forms/dialogs/IP_Set.h"
#include "console/forms/dialogs/SetTime.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/history/Initial.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/mapping/Define.h"
#include "console/forms/widgets/RadioGroup.h"
#include "shared/forms/AlarmCheckLists.h"
#include "shared/forms/FormKeeper.h"
#include "shared/platform/Clock.h"
#include "tests/support/Keyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <ostream>
#include <type_traits>

namespace qvn::test {

// Contact 3 in use, "PUMP", AC alarm 0 and ENV alarm 2 mapped.
inline const QByteArray Contact3Record = QByteArray::fromHex("0301010450554d5002010400 02");
// MAC 00.1A.2B.3C.4D.5E, IP 192.168.50.5, mask 255.255.255.0, gateway 192.168.50.1, no managers.
inline const QByteArray NetworkRecord =
    QByteArray::fromHex("001a2b3c4d5e c0a83205 ffffff00 c0a83201"
                        "0000000000 0000000000 0000000000 0000000000 0000000000");

class SettingsDialogsFixture : public OperatingDialogFixture {
protected:
    SettingsDialogsFixture() : OperatingDialogFixture(ConnSerial) {
        Forms().Main_Form = form.get();
        MainState& state = form->state;
        state.InputRegs[39] = 0x1F00; // all five contacts in use
        ParseDryContact(Contact3Record, state.DryContacts);
        state.DryContactIndex = 2;
        EXPECT_TRUE(ParseIPSetRecord(NetworkRecord, state.IPSetTexts));
        state.ControllerInfo = {22, 25, 6, 16, 3, 0, 0, 0, 24, 5, 28, 7, 0x00, 0x00, 0x2A};
        // ACL ranges 10.0.n.1 to 10.0.n.254, as block 1 shows them.
        for (int n = 1; n <= 5; ++n) {
            state.AclRangeTexts[size_t(n - 1)] = QStringLiteral("10.0.%1.1").arg(n);
            state.AclRangeTexts[size_t(n + 4)] = QStringLiteral("10.0.%1.254").arg(n);
        }
        start = state;
    }
    ~SettingsDialogsFixture() override {
        Forms().Main_Form = nullptr;
        DestroyKeptForms();
        Forms() = ConsoleForms{};
    }

    // Back to the state the fixture made, on link: nothing sent, nothing waiting.
    void restart(quint8 link) {
        if (form->WritesPending())
            EndWritesWithoutEcho(form->state);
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
        for (const RecordingNotifier::Box& box : boxes.boxes())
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

// How a dialog is made: a new instance the caller owns, or a new instance in its form variable
// (kept until exit), each as its opener leaves it.
struct DialogMaker {
    std::function<QDialog*(TMain_Form&)> create;
    std::function<QDialog*(TMain_Form&)> keep;
};

// What an opener does to its new dialog besides making it.
inline void AsItsOpenerLeavesIt(QDialog*) {}
inline void AsItsOpenerLeavesIt(TfrmSetTime* dialog) {
    dialog->allowTypedMonth();
}

template <class T> T* PointeeOf(QPointer<T>*);
// The dialog held by the form variable Variable of ConsoleForms.
template <auto Variable> DialogMaker Made() {
    using T = std::remove_pointer_t<decltype(PointeeOf(&(Forms().*Variable)))>;
    return {[](TMain_Form& main) {
                T* dialog = new T(main);
                AsItsOpenerLeavesIt(dialog);
                return static_cast<QDialog*>(dialog);
            },
            [](TMain_Form& main) {
                T* dialog = CreateForm(Forms().*Variable, main);
                AsItsOpenerLeavesIt(dialog);
                return static_cast<QDialog*>(dialog);
            }};
}

// Where an OK's setting goes.
enum class SendsTo {
    Controller, // a batch of registers or a record
    Console,    // the contact mapping: kept for the alarm settings dialog's next OK
};

// One settings dialog: how it is made, what the operator chooses before the OK, its OK.
struct SettingsDialogCase {
    const char* what;
    quint8 link;
    DialogMaker made;
    std::function<void(QDialog&)> choose;
    const char* ok;
    SendsTo sendsTo = SendsTo::Controller;
};

// Names the case in a test's failure message.
inline void PrintTo(const SettingsDialogCase& c, std::ostream* out) {
    *out << c.what;
}

inline void Type(QDialog& dialog, const char* field, const char* text) {
    dialog.findChild<QLineEdit*>(QString::fromLatin1(field))->setText(QString::fromUtf8(text));
}
inline void Pick(QDialog& dialog, const char* group) {
    dialog.findChild<RadioGroup*>(QString::fromLatin1(group))->item(0)->click();
}

inline const SettingsDialogCase SettingsDialogs[] = {
    {"calibration", ConnSerial, Made<&ConsoleForms::frmSetting>(),
     [](QDialog& d) {
         Tick(d, "cbACVR");
         Type(d, "MskACVR", "220.5");
     },
     "BitBtnOK"},
    {"date and time", ConnSerial, Made<&ConsoleForms::frmSetTime>(), [](QDialog&) {}, "bbtOK"},
    {"history clear", ConnSerial, Made<&ConsoleForms::frmInitial>(),
     [](QDialog& d) { static_cast<TfrmInitial&>(d).chooseItem(0); }, "BitBtnI_OK"},
    {"reset", ConnSerial, Made<&ConsoleForms::frmControl>(), [](QDialog& d) { Pick(d, "rgInitial"); },
     "BitBtnOK"},
    {"alarm settings", ConnSerial, Made<&ConsoleForms::frmAlarmDefine>(),
     [](QDialog& d) { Tick(d, "CkDry3"); }, "BitBtnOK"},
    // The last field before the buttons holds a text past its range (1 to 100) that the operator
    // has not left: the OK reads it as typed, by mouse or by keyboard.
    {"operating", ConnSerial, Made<&ConsoleForms::frmPoint_Setting>(),
     [](QDialog& d) {
         Tick(d, "ckbFLV");
         Tick(d, "ckbTC_Cell");
         Type(d, "mskTC_Cell", "150");
     },
     "BitBtnOK"},
    {"TCP operating", ConnTcp, Made<&ConsoleForms::frmTCP_Alarm_Point>(),
     [](QDialog& d) {
         Tick(d, "ckbEQV");
         Tick(d, "ckbTC_Cell");
         Type(d, "mskTC_Cell", "150");
     },
     "BitBtnOK"},
    {"contact mapping", ConnSerial, Made<&ConsoleForms::frmDefine>(),
     [](QDialog& d) { static_cast<TfrmDefine&>(d).lists->setTicked(AlarmGroup::DC, 1, true); }, "BitBtnOK",
     SendsTo::Console},
    {"controller information", ConnSerial, Made<&ConsoleForms::frmSiteSet>(),
     [](QDialog& d) { Type(d, "edtSN", "07000043"); }, "BitBtnSet"},
    {"factory reset", ConnSerial, Made<&ConsoleForms::Factory_Initial>(),
     [](QDialog& d) { Pick(d, "rgFactoryInitial"); }, "BitBtnI_OK"},
    {"AC counter", ConnSerial, Made<&ConsoleForms::frmAC_Count>(), [](QDialog& d) { Tick(d, "ckbAC_Cnt"); },
     "BitBtnI_OK"},
    {"battery counter", ConnSerial, Made<&ConsoleForms::frmBatt_Count>(),
     [](QDialog& d) { Tick(d, "ckbBatt_Cnt"); }, "BitBtnI_OK"},
    {"alarm test", ConnSerial, Made<&ConsoleForms::frmAlarmTest>(), [](QDialog&) {}, "BitBtnOK"},
    {"ACL", ConnSerial, Made<&ConsoleForms::frmACLSetting>(), [](QDialog& d) { Tick(d, "cbACL1_SET_EN"); },
     "bbtnOK"},
    {"IP", ConnSerial, Made<&ConsoleForms::frmIPSetting>(), [](QDialog& d) { Tick(d, "cbIP_SET_EN"); },
     "bbtnOK"},
};

} // namespace qvn::test
