/*
 * Holds every console form in one ConsoleForms record that lives for the whole process. The main
 * window is created first, and the dialogs are created after it because most of them take it as
 * their parent. DestroyForms clears the record again.
 */
#include "FormVariables.h"

#include "ACL_Set.h"
#include "AC_Count.h"
#include "AD_Setting.h"
#include "Alarm_Define.h"
#include "Alarm_Point.h"
#include "Alarm_Test.h"
#include "Batt_Count.h"
#include "Cell_Infor.h"
#include "Control.h"
#include "Control_Infor.h"
#include "Define.h"
#include "Disconnect.h"
#include "FactoryInitial.h"
#include "IP_Set.h"
#include "Initial.h"
#include "Main.h"
#include "Port.h"
#include "Rectifier.h"
#include "SetTime.h"
#include "TCP_Alarm_Point.h"
#include "TCP_Set.h"
#include "Unit1.h"
#include "shared/forms/Event_hist.h"
#include "shared/forms/Password.h"
#include "shared/forms/uMsg.h"
#include "shared/forms/u_HistList.h"
#include "shared/forms/u_hist.h"

namespace qvn {

// The record is built on the first call, and every later call returns the same object.
ConsoleForms& Forms() {
    static ConsoleForms forms;
    return forms;
}

// Kept forms are destroyed before the record is reset. Assigning a default ConsoleForms sets every
// member back to its initial value.
void DestroyForms() {
    DestroyKeptForms();
    Forms() = ConsoleForms{};
}

// Main_Form must exist before CreateStartupDialogs runs, because that function dereferences it for
// the parents.
void CreateStartupForms() {
    CreateForm(Forms().Main_Form);
    CreateStartupDialogs();
}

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
    // The login dialog's parent is whatever loginCheck() returns, not the main window itself.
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
