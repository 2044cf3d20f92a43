/*
 * Keeps the console's form pointers in one function-local static that is created on first use.
 * CreateStartupForms fills them with the main window first, because the four settings dialogs take
 * a reference to it and the firmware dialog reads it through Forms(). SendingDialogs gathers the
 * non-null sending dialogs for the main window to disable. DestroyForms destroys the kept forms
 * and then resets every pointer.
 */
#include "FormVariables.h"

#include "Main.h"
#include "shared/forms/FormKeeper.h"
#include "shared/forms/Password.h"
#include "shared/forms/uMsg.h"
#include "shared/forms/u_HistList.h"
#include "shared/forms/u_hist.h"
#include "udpconsole/forms/dialogs/ACL_Set.h"
#include "udpconsole/forms/dialogs/Alarm_Define.h"
#include "udpconsole/forms/dialogs/Alarm_Point.h"
#include "udpconsole/forms/dialogs/FirmwareUpdateDialog.h"
#include "udpconsole/forms/dialogs/IP_Set.h"

namespace qvn::udp {

UdpForms& Forms() {
    static UdpForms forms;
    return forms;
}

void CreateStartupForms() {
    UdpForms& f = Forms();
    CreateForm(f.Main_Form);
    CreateForm(f.frmMsg);
    // The start-up login form is never shown: "Log-In" opens a new one each time.
    CreateForm(f.frmRecControl, LoginCheck([](const QString&, const QString&) { return false; }));
    // Must follow Main_Form: its default constructor asserts that the main window exists.
    CreateForm(f.frmDownload);
    CreateForm(f.frmHistory);
    CreateForm(f.frmHistList);
    CreateForm(f.frmIPSetting, *f.Main_Form);
    CreateForm(f.frmACLSetting, *f.Main_Form);
    CreateForm(f.frmPoint_Setting, *f.Main_Form);
    CreateForm(f.frmAlarmDefine, *f.Main_Form);
}

// The list holds five entries, skipping any variable whose QPointer has gone null.
QList<QDialog*> SendingDialogs() {
    UdpForms& f = Forms();
    const QList<QDialog*> all{f.frmIPSetting, f.frmACLSetting, f.frmPoint_Setting, f.frmAlarmDefine,
                              f.frmDownload};
    QList<QDialog*> held;
    for (QDialog* dialog : all)
        if (dialog)
            held.append(dialog);
    return held;
}

void DestroyForms() {
    DestroyKeptForms();
    // Assigning an empty UdpForms nulls every pointer, so later callers of Forms() see no stale
    // instance.
    Forms() = UdpForms{};
}

} // namespace qvn::udp
