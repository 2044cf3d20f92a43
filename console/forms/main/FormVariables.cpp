/*
 * Holds one shared set of form variables, made on the first Forms() call. Start-up creates the
 * main window first and then the dialogs, most of them parented to it. WritingDialogs collects the
 * writer dialogs that currently exist, and DestroyForms deletes the kept forms and empties every
 * variable. Because each variable is a QPointer, a form that was never made or has since been
 * deleted reads as null, which is what the writer list filters on.
 */
#include "FormVariables.h"

#include "Main.h"
#include "console/forms/dialogs/ACL_Set.h"
#include "console/forms/dialogs/AC_Count.h"
#include "console/forms/dialogs/AD_Setting.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/dialogs/Alarm_Point.h"
#include "console/forms/dialogs/Alarm_Test.h"
#include "console/forms/dialogs/Batt_Count.h"
#include "console/forms/dialogs/Cell_Infor.h"
#include "console/forms/dialogs/Control.h"
#include "console/forms/dialogs/Control_Infor.h"
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/dialogs/FactoryInitial.h"
#include "console/forms/dialogs/IP_Set.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/dialogs/SetTime.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/dialogs/TCP_Set.h"
#include "console/forms/history/Initial.h"
#include "console/forms/mapping/ContactAlarmStatusWindow.h"
#include "console/forms/mapping/Define.h"
#include "console/forms/rectifier/Rectifier.h"
#include "shared/forms/Event_hist.h"
#include "shared/forms/Password.h"
#include "shared/forms/uMsg.h"
#include "shared/forms/u_HistList.h"
#include "shared/forms/u_hist.h"

namespace qvn {

// A function-local static: it is built on the first call and then shared by every caller until
// exit.
ConsoleForms& Forms() {
    static ConsoleForms forms;
    return forms;
}

// The list's order follows the initializer. A variable whose dialog was never created, such as
// frmIPSetting before its opener runs, or whose dialog was deleted, converts to null and is
// skipped.
QList<QDialog*> WritingDialogs() {
    ConsoleForms& f = Forms();
    const QList<QDialog*> all{f.frmSetting,         f.frmSetTime,       f.frmInitial,   f.frmControl,
                              f.frmAlarmDefine,     f.frmPoint_Setting, f.frmSiteSet,   f.Factory_Initial,
                              f.frmAC_Count,        f.frmBatt_Count,    f.frmAlarmTest, f.frmACLSetting,
                              f.frmTCP_Alarm_Point, f.frmIPSetting};
    QList<QDialog*> held;
    for (QDialog* dialog : all)
        if (dialog)
            held.append(dialog);
    return held;
}

// The kept forms are deleted before the struct is reset. The reset also empties variables whose
// instances were not among the kept forms.
void DestroyForms() {
    DestroyKeptForms();
    Forms() = ConsoleForms{};
}

// The main window must come first, because every parented dialog below dereferences Main_Form.
void CreateStartupForms() {
    CreateForm(Forms().Main_Form);
    CreateStartupDialogs();
}

// Precondition: Forms().Main_Form is non-null. frmRecControl receives the main window's login
// check instead of the window. frmHistory, frmHistList, frmMsg, frmEventHistory, Cell_Form and
// frmTCP_Set are created without the main window.
void CreateStartupDialogs() {
    ConsoleForms& f = Forms();
    CreateForm(f.frmSetting, *f.Main_Form);
    CreateForm(f.frmSetTime, *f.Main_Form);
    CreateForm(f.frmInitial, *f.Main_Form);
    CreateForm(f.frmHistory);
    CreateForm(f.frmControl, *f.Main_Form);
    CreateForm(f.frmAlarmDefine, *f.Main_Form);
    CreateForm(f.frmHistList);
    CreateForm(f.frmPoint_Setting, *f.Main_Form);
    CreateForm(f.frmDefine, *f.Main_Form);
    CreateForm(f.Form1, *f.Main_Form);
    CreateForm(f.frmMsg);
    CreateForm(f.frmRecControl, f.Main_Form->loginCheck());
    CreateForm(f.OutMessage, *f.Main_Form);
    CreateForm(f.frmRect, *f.Main_Form);
    CreateForm(f.frmEventHistory);
    CreateForm(f.Cell_Form);
    CreateForm(f.frmSiteSet, *f.Main_Form);
    CreateForm(f.Factory_Initial, *f.Main_Form);
    CreateForm(f.frmAC_Count, *f.Main_Form);
    CreateForm(f.frmBatt_Count, *f.Main_Form);
    CreateForm(f.frmAlarmTest, *f.Main_Form);
    CreateForm(f.frmACLSetting, *f.Main_Form);
    CreateForm(f.frmTCP_Set);
    CreateForm(f.frmTCP_Alarm_Point, *f.Main_Form);
}

} // namespace qvn
