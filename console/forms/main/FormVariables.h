#pragma once

#include "shared/forms/FormKeeper.h"

#include <QList>
#include <QPointer>

class QDialog;

// The console's form variables. Every form belongs to the application; an opener creates a new
// instance and stores it in its variable (freeing the one it replaces), so code that reaches a
// dialog through its variable acts on the instance created last.
namespace qvn {

class TMain_Form;
class TfrmSetting;
class TfrmSetTime;
class TfrmInitial;
class TfrmHistory;
class TfrmControl;
class TfrmAlarmDefine;
class TfrmHistList;
class TfrmPoint_Setting;
class TfrmDefine;
class TForm1;
class TfrmMsg;
class TfrmRecControl;
class TOutMessage;
class TfrmRect;
class TfrmEventHistory;
class TCell_Form;
class TfrmSiteSet;
class TFactory_Initial;
class TfrmAC_Count;
class TfrmBatt_Count;
class TfrmAlarmTest;
class TfrmACLSetting;
class TfrmTCP_Set;
class TfrmTCP_Alarm_Point;
class TfrmComPort;
class TfrmIPSetting;

struct ConsoleForms {
    QPointer<TMain_Form> Main_Form;
    QPointer<TfrmSetting> frmSetting;
    QPointer<TfrmSetTime> frmSetTime;
    QPointer<TfrmInitial> frmInitial;
    QPointer<TfrmHistory> frmHistory;
    QPointer<TfrmControl> frmControl;
    QPointer<TfrmAlarmDefine> frmAlarmDefine;
    QPointer<TfrmHistList> frmHistList;
    QPointer<TfrmPoint_Setting> frmPoint_Setting;
    QPointer<TfrmDefine> frmDefine;
    QPointer<TForm1> Form1;
    QPointer<TfrmMsg> frmMsg;
    QPointer<TfrmRecControl> frmRecControl;
    QPointer<TOutMessage> OutMessage;
    QPointer<TfrmRect> frmRect;
    QPointer<TfrmEventHistory> frmEventHistory;
    QPointer<TCell_Form> Cell_Form;
    QPointer<TfrmSiteSet> frmSiteSet;
    QPointer<TFactory_Initial> Factory_Initial;
    QPointer<TfrmAC_Count> frmAC_Count;
    QPointer<TfrmBatt_Count> frmBatt_Count;
    QPointer<TfrmAlarmTest> frmAlarmTest;
    QPointer<TfrmACLSetting> frmACLSetting;
    QPointer<TfrmTCP_Set> frmTCP_Set;
    QPointer<TfrmTCP_Alarm_Point> frmTCP_Alarm_Point;
    // No start-up instance: these exist once their opener has run.
    QPointer<TfrmComPort> frmComPort;
    QPointer<TfrmIPSetting> frmIPSetting;
};

ConsoleForms& Forms();

// The instances the form variables hold of every dialog that writes to the controller (a batch
// of registers or a record); variables that hold none are left out.
QList<QDialog*> WritingDialogs();

// Deletes every kept form, newest first, and clears the variables. Called at exit.
void DestroyForms();

// The program block: creates the main window and then the start-up dialogs in their order.
// The dialogs stay hidden.
void CreateStartupForms();
// The start-up dialogs alone, after a main window made by the caller and stored in
// Forms().Main_Form (tests give it fake links).
void CreateStartupDialogs();

} // namespace qvn
