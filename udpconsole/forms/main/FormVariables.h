#pragma once

#include <QList>
#include <QPointer>

class QDialog;

// The UDP console's form variables; each opener replaces its variable with a new instance.
// The forms are kept until exit by the controller console's keeper (shared ownership rules).
namespace qvn {
class TfrmMsg;
class TfrmRecControl;
class TfrmHistory;
class TfrmHistList;
} // namespace qvn

namespace qvn::udp {

class TMain_Form;
class TfrmDownload;
class TfrmIPSetting;
class TfrmACLSetting;
class TfrmPoint_Setting;
class TfrmAlarmDefine;

struct UdpForms {
    QPointer<TMain_Form> Main_Form;
    QPointer<TfrmMsg> frmMsg;
    QPointer<TfrmRecControl> frmRecControl;
    QPointer<TfrmDownload> frmDownload;
    QPointer<TfrmHistory> frmHistory;
    QPointer<TfrmHistList> frmHistList;
    QPointer<TfrmIPSetting> frmIPSetting;
    QPointer<TfrmACLSetting> frmACLSetting;
    QPointer<TfrmPoint_Setting> frmPoint_Setting;
    QPointer<TfrmAlarmDefine> frmAlarmDefine;
};

UdpForms& Forms();

// The instances the form variables hold of every dialog that sends to the controller (the four
// settings dialogs and the firmware update); variables that hold none are left out.
QList<QDialog*> SendingDialogs();

// The program block: the main window, then the dialogs in their start-up order, all hidden.
void CreateStartupForms();
void DestroyForms();

} // namespace qvn::udp
