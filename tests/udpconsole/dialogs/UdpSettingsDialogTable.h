#pragma once

// Every settings dialog of the UDP console as the operator meets it: how it is made (anew, or
// into its form variable as its opener makes it), what the operator chooses before its OK, and
// the OK.
#include "shared/forms/FormKeeper.h"
#include "tests/support/Keyboard.h"
#include "udpconsole/forms/dialogs/ACL_Set.h"
#include "udpconsole/forms/dialogs/Alarm_Define.h"
#include "udpconsole/forms/dialogs/Alarm_Point.h"
#include "udpconsole/forms/dialogs/IP_Set.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QLineEdit>
#include <QListWidget>

#include <functional>
#include <type_traits>

namespace qvn::udp {

// How a dialog is made: a new instance the caller owns, or a new instance in its form variable
// (kept until exit).
struct UdpDialogMaker {
    std::function<QDialog*(TMain_Form&)> create;
    std::function<QDialog*(TMain_Form&)> keep;
};

template <class T> T* PointeeOf(QPointer<T>*);
// The dialog held by the form variable Variable of UdpForms.
template <auto Variable> UdpDialogMaker Made() {
    using T = std::remove_pointer_t<decltype(PointeeOf(&(Forms().*Variable)))>;
    return {[](TMain_Form& main) -> QDialog* { return new T(main); },
            [](TMain_Form& main) -> QDialog* { return CreateForm(Forms().*Variable, main); }};
}

// One settings dialog: how it is made, what the operator chooses before the OK, its OK.
struct UdpSettingsCase {
    const char* what;
    UdpDialogMaker made;
    std::function<void(QDialog&)> choose;
    const char* ok;
};

inline const UdpSettingsCase UdpSettingsDialogs[] = {
    {"IP", Made<&UdpForms::frmIPSetting>(), [](QDialog& d) { test::Tick(d, "cbIP_SET_EN"); }, "bbtnOK"},
    {"ACL", Made<&UdpForms::frmACLSetting>(), [](QDialog& d) { test::Tick(d, "cbACL1_SET_EN"); }, "bbtnOK"},
    // The last field before the buttons holds a text past its range (1 to 100) that the operator
    // has not left: the OK reads it as typed, by mouse or by keyboard.
    {"operating", Made<&UdpForms::frmPoint_Setting>(),
     [](QDialog& d) {
         test::Tick(d, "ckbFLV");
         test::Tick(d, "ckbTC_Cell");
         d.findChild<QLineEdit*>(QStringLiteral("mskTC_Cell"))->setText(QStringLiteral("150"));
     },
     "BitBtnOK"},
    {"alarm masks", Made<&UdpForms::frmAlarmDefine>(),
     [](QDialog& d) { static_cast<TfrmAlarmDefine&>(d).checkLists[0]->item(0)->setCheckState(Qt::Checked); },
     "BitBtnOK"},
};

} // namespace qvn::udp
