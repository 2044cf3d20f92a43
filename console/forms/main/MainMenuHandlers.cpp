// The main window's commands: login, the menu's openers, the homepage and exit.
#include "FormVariables.h"
#include "Main.h"
#include "MenuGating.h"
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
#include "console/forms/dialogs/Disconnect.h"
#include "console/forms/dialogs/FactoryInitial.h"
#include "console/forms/dialogs/IP_Set.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/dialogs/SetTime.h"
#include "console/forms/dialogs/TCP_Alarm_Point.h"
#include "console/forms/mapping/ContactAlarmStatusWindow.h"
#include "console/forms/rectifier/Rectifier.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/Password.h"
#include "shared/forms/uMsg.h"
#include "shared/platform/AppSettings.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Notifier.h"
#include "shared/platform/ShellOpen.h"
#include "shared/platform/Timers.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QTimer>
#include <QUrl>

namespace qvn {

namespace {

constexpr quint8 ConfirmDisconnect = 1;
constexpr quint8 ConfirmLogout = 2;

// Every opening is a new instance stored in the form variable; the instance it replaces is freed
// once control is back in the event loop (CreateForm).
template <class T, class... Args> void openModal(QPointer<T>& variable, Args&&... args) {
    CreateForm(variable, std::forward<Args>(args)...)->exec();
}

const QString HomepageKey = QStringLiteral("Homepage/Url");
const QString DefaultHomepage = QStringLiteral("https://www.velmora.co.kr/");

} // namespace

void TMain_Form::connectMenu() {
    const std::pair<QAction*, void (TMain_Form::*)()> handlers[] = {
        {menu.mExit, &TMain_Form::mExitClick},
        {menu.mConnect, &TMain_Form::mConnectClick},
        {menu.mDisconnect, &TMain_Form::mDisconnectClick},
        {menu.mLogin, &TMain_Form::mLoginClick},
        {menu.mLogout, &TMain_Form::mLogoutClick},
        {menu.mAlarmManager, &TMain_Form::mAlarmManagerClick},
        {menu.mSystemOperation, &TMain_Form::mSystemOperationClick},
        {menu.mRectMansger, &TMain_Form::mRectMansgerClick},
        {menu.mSiteManager, &TMain_Form::mSiteManagerClick},
        {menu.mMeasurementSet, &TMain_Form::mMeasurementSetClick},
        {menu.mDataTimeSet, &TMain_Form::mDataTimeSetClick},
        {menu.mIPSet, &TMain_Form::mIPSetClick},
        {menu.mACLSet, &TMain_Form::mACLSetClick},
        {menu.mControllerReset, &TMain_Form::mControllerResetClick},
        {menu.mFactoryInitial, &TMain_Form::mFactoryInitialClick},
        {menu.mAlarmTest, &TMain_Form::mAlarmTestClick},
        {menu.Velmora1, &TMain_Form::Velmora1Click},
    };
    for (const auto& [item, handler] : handlers)
        connect(item, &QAction::triggered, this, handler);
}

LoginCheck TMain_Form::loginCheck() {
    return AccountsLogin(ConsoleAccounts(), [this](const OperatorAccount& account) {
        state.OperatorLevel = account.level;
        LogIn_Pass(account.modeText);
    });
}

void TMain_Form::LogIn_Pass(const QString& modeText) {
    NewOperatorSession();
    ComSetting->show();
    state.SendNow = 1;
    state.LoggedIn = 1;
    GateOnLogin(menu);
    ComSetting->setPanelText(1, modeText);
}

// The menu state alone does not guard the commands: a stale item (or a control outside the
// menu) must not open a dialog for nobody.
bool TMain_Form::operatorLoggedIn() const {
    return state.LoggedIn == 1;
}

bool TMain_Form::SessionCurrent(int session) const {
    return operatorLoggedIn() && session == state.OperatorSession;
}

void TMain_Form::NewOperatorSession() {
    ++state.OperatorSession;
    // A download asks for record after record on its own: in the next session it would go on
    // asking for the operator who left, with no poll between.
    history.endWithOperatorSession();
    bool closedOne = false;
    for (QDialog* dialog : WritingDialogs()) {
        dialog->setEnabled(false);
        // Only a screen reader reaches the menu past an open dialog. Hidden, not closed: its
        // close handler would start polling again for a session that has ended.
        if (dialog->isVisible()) {
            dialog->hide();
            closedOne = true;
        }
    }
    // The link that dialog held is no longer held: the next connection polls again.
    if (closedOne && !state.RegWriteQueue.running &&
        (state.RectMode == rect_mode::DialogOwnsLink || state.RectMode == rect_mode::HistoryClear)) {
        state.RectMode = rect_mode::Poll;
        state.SendNow = 1;
    }
}

bool TMain_Form::MayWrite(int session) {
    if (!SessionCurrent(session)) {
        TraceLine("Not sent: the dialog was opened in an operator session that has ended");
        return false;
    }
    if (WritesPending()) {
        RefuseWhileWriting(state);
        return false;
    }
    return true;
}

void TMain_Form::holdLink() {
    state.RectMode = rect_mode::DialogOwnsLink;
    // A batch still running from a dialog closed earlier no longer hands the link to polling at
    // its end: this dialog holds it now, and gives it back when it closes.
    state.RegWriteQueue.linkBackAtEnd = false;
}

// Dialogs that hold the link while they are open take it on the serial link only; on TCP
// polling goes on and their OK takes it before writing.
void TMain_Form::holdSerialLink() {
    if (state.ConnMode == ConnSerial)
        holdLink();
}

void TMain_Form::mLoginClick() {
    openModal(Forms().frmRecControl, loginCheck());
}

void TMain_Form::mLogoutClick() {
    if (!operatorLoggedIn())
        return;
    state.ConfirmKind = ConfirmLogout;
    openModal(Forms().OutMessage, *this);
}

void TMain_Form::mConnectClick() {
    if (!operatorLoggedIn())
        return;
    openModal(Forms().frmComPort, *this);
}

void TMain_Form::mDisconnectClick() {
    if (!operatorLoggedIn())
        return;
    state.ConfirmKind = ConfirmDisconnect;
    openModal(Forms().OutMessage, *this);
}

void TMain_Form::mSiteManagerClick() {
    if (!operatorLoggedIn())
        return;
    holdSerialLink();
    openModal(Forms().frmSiteSet, *this);
}

void TMain_Form::mSystemOperationClick() {
    if (!operatorLoggedIn())
        return;
    if (state.ConnMode == ConnSerial) {
        holdLink();
        openModal(Forms().frmPoint_Setting, *this);
    } else {
        openModal(Forms().frmTCP_Alarm_Point, *this);
    }
}

void TMain_Form::mMeasurementSetClick() {
    if (!operatorLoggedIn())
        return;
    holdSerialLink();
    openModal(Forms().frmSetting, *this);
}

void TMain_Form::mDataTimeSetClick() {
    if (!operatorLoggedIn())
        return;
    holdSerialLink();
    TfrmSetTime* dialog = CreateForm(Forms().frmSetTime, *this);
    dialog->allowTypedMonth();
    dialog->exec();
}

void TMain_Form::mIPSetClick() {
    if (!operatorLoggedIn())
        return;
    holdSerialLink();
    openModal(Forms().frmIPSetting, *this);
}

void TMain_Form::mACLSetClick() {
    if (!operatorLoggedIn() || state.ConnMode != ConnSerial)
        return;
    holdLink();
    openModal(Forms().frmACLSetting, *this);
}

void TMain_Form::mControllerResetClick() {
    if (!operatorLoggedIn())
        return;
    holdSerialLink();
    openModal(Forms().frmControl, *this);
}

void TMain_Form::mFactoryInitialClick() {
    if (!operatorLoggedIn())
        return;
    holdLink();
    openModal(Forms().Factory_Initial, *this);
}

void TMain_Form::mAlarmTestClick() {
    if (!operatorLoggedIn())
        return;
    openModal(Forms().frmAlarmTest, *this);
}

void TMain_Form::mAlarmManagerClick() {
    if (!operatorLoggedIn())
        return;
    holdSerialLink();
    openModal(Forms().frmAlarmDefine, *this);
}

void TMain_Form::mRectMansgerClick() {
    if (!operatorLoggedIn())
        return;
    state.HistoryIndex = 1;
    state.RectRow = 1;
    state.AutoRequest = 1;
    state.RectMode = rect_mode::RectifierTable;
    state.ReadBlockIndex = 2;
    state.SendNow = 1;
    openModal(Forms().frmRect, *this);
}

void TMain_Form::Velmora1Click() {
    const QUrl url(AppSettings::value(HomepageKey, DefaultHomepage).toString(), QUrl::StrictMode);
    // The address is a setting: only a web address is handed to the desktop to open.
    const bool web = url.isValid() &&
                     (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")) &&
                     !url.host().isEmpty();
    if (!web) {
        Notifier::current().error(QStringLiteral("The homepage address is not a web address:\n") +
                                  url.toString());
        return;
    }
    // Without a browser the desktop's opener tells only standard error: the operator learns
    // where the page is and can open it elsewhere.
    if (!ShellOpen::openUrl(url))
        Notifier::current().warning(QStringLiteral("No web browser could be started for the homepage:\n") +
                                    url.toString());
}

void TMain_Form::mExitClick() {
    DisableTimer(*Timer1);
    if (IdTCPClient1->isConnected()) {
        IdTCPClient1->disconnectFromHost();
        if (Forms().frmMsg)
            Forms().frmMsg->start();
    }
    close();
}

} // namespace qvn
