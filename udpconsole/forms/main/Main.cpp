/*
 * Runs the UDP console's main window. Logging in reveals the controls and raises the operator
 * session. Connecting binds the UDP socket and starts Timer1, and each timeout is one scheduler
 * tick. Received datagrams go to the dispatcher, after which the batched memos catch up. Settings
 * dialogs open modally with polling paused through RectMode. Every login and disconnect raises
 * OperatorSession, so dialogs opened before it stop sending and the firmware update ends.
 */
#include "Main.h"

#include "FormVariables.h"
#include "UdpStatusPage.h"
#include "shared/forms/FormKeeper.h"
#include "shared/forms/KeyButton.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/Password.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Notifier.h"
#include "shared/platform/OperatorAccounts.h"
#include "shared/platform/PanelColor.h"
#include "shared/platform/Timers.h"
#include "shared/text/Serfunc.h"
#include "udpconsole/core/SettingAck.h"
#include "udpconsole/core/StatusAnswers.h"
#include "udpconsole/forms/dialogs/ACL_Set.h"
#include "udpconsole/forms/dialogs/Alarm_Define.h"
#include "udpconsole/forms/dialogs/Alarm_Point.h"
#include "udpconsole/forms/dialogs/FirmwareUpdateDialog.h"
#include "udpconsole/forms/dialogs/IP_Set.h"
#include "udpconsole/platform/PcAddresses.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn::udp {

namespace {
// Period of the scheduler tick, twice a second. It is restored at each connect.
constexpr int PollIntervalMs = 500;
// Period of HistoryWatchdog, whose timeout calls HistoryWatchdogTimer.
constexpr int HistoryWatchdogMs = 100;
} // namespace

// FormCreate runs last because it clears the trace memos and aligns the status page edits, both of
// which buildForm creates.
TMain_Form::TMain_Form(UdpPorts ports, QWidget* parent) : QMainWindow(parent), ports(ports) {
    buildForm();
    connect(Exit, &QPushButton::clicked, this, &TMain_Form::ExitClick);
    connect(Log_In, &QPushButton::clicked, this, &TMain_Form::Log_InClick);
    connect(IP_Read, &QPushButton::clicked, this, &TMain_Form::IP_ReadClick);
    connect(CBoxLAdressen, &QComboBox::activated, this, &TMain_Form::CBoxLAdressenChange);
    connect(btnConnect, &QPushButton::clicked, this, &TMain_Form::btnConnectClick);
    connect(btnIPSet, &QPushButton::clicked, this, &TMain_Form::btnIPSetClick);
    connect(btnACLSet, &QPushButton::clicked, this, &TMain_Form::btnACLSetClick);
    connect(btnSetting, &QPushButton::clicked, this, &TMain_Form::btnSettingClick);
    connect(btnAlarmSet, &QPushButton::clicked, this, &TMain_Form::btnAlarmSetClick);
    connect(bbtnDownload, &QPushButton::clicked, this, &TMain_Form::bbtnDownloadClick);
    connect(btnAlarmLog, &QPushButton::clicked, this, &TMain_Form::btnAlarmLogClick);
    connect(HistoryWatchdog, &QTimer::timeout, this, &TMain_Form::HistoryWatchdogTimer);
    // What a tick does is chosen by the scheduler from the shared state; RectMode is one of its
    // inputs.
    connect(Timer1, &QTimer::timeout, this, [this] { scheduler.tick(); });
    connect(&IdUDPServer1, &UdpServer::datagramReceived, this,
            [this](const QHostAddress& from, quint16 port, const QByteArray& datagram) {
                // The dispatcher runs first and catchUp second. Memo and gauge lines queued while
                // the datagram was handled are shown right after it.
                dispatcher.receive(from.toString(), port, datagram);
                flushTick.catchUp();
            });
    FormCreate();
}

// Every toolbar button is made here, so all of them share the same focus rule.
QPushButton* TMain_Form::toolButton(const char* name, const QString& caption) {
    auto* button = new KeyButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    // Speed buttons: a click takes no focus, so a field keeps what was typed into it; Tab reaches
    // them and Enter presses them, so the console works without a mouse.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

void TMain_Form::buildForm() {
    setObjectName(QStringLiteral("Main_Form"));
    setWindowTitle(QStringLiteral("QVN-7180_UDP V0.5 (2025-05-22)"));

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    auto* toolbar = new QHBoxLayout;
    Log_In = toolButton("Log_In", QStringLiteral("Log-In"));
    IP_Read = toolButton("IP_Read", QStringLiteral(" PC IP 읽기 "));
    btnConnect = toolButton("btnConnect", QStringLiteral("통신연결"));
    btnAlarmSet = toolButton("btnAlarmSet", QStringLiteral("Alarm Set"));
    btnSetting = toolButton("btnSetting", QStringLiteral("Setting"));
    btnIPSet = toolButton("btnIPSet", QStringLiteral("IP Set"));
    btnACLSet = toolButton("btnACLSet", QStringLiteral("ACL Set"));
    btnAlarmLog = toolButton("btnAlarmLog", QStringLiteral("Alarm Log"));
    bbtnDownload = toolButton("bbtnDownload", QStringLiteral("FW update"));
    Exit = toolButton("Exit", QStringLiteral("종료 "));
    for (QPushButton* button : {Log_In, IP_Read, btnConnect, btnAlarmSet, btnSetting, btnIPSet, btnACLSet,
                                btnAlarmLog, bbtnDownload})
        toolbar->addWidget(button);
    toolbar->addStretch(1);
    toolbar->addWidget(Exit);
    column->addLayout(toolbar);

    auto* addressRow = new QHBoxLayout;
    Label45 = new QLabel(QStringLiteral("PC IP 선택 "), central);
    Label45->setObjectName(QStringLiteral("Label45"));
    CBoxLAdressen = new QComboBox(central);
    CBoxLAdressen->setObjectName(QStringLiteral("CBoxLAdressen"));
    CBoxLAdressen->setMinimumWidth(160);
    Label1 = new QLabel(QStringLiteral("제어모듈 IP"), central);
    Label1->setObjectName(QStringLiteral("Label1"));
    edtHostIP = new QLineEdit(QStringLiteral("192.168.30.70"), central);
    edtHostIP->setObjectName(QStringLiteral("edtHostIP"));
    edtHostIP->setMaximumWidth(160);
    Label_PC_IP = new QLabel(QStringLiteral("PC IP"), central);
    Label_PC_IP->setObjectName(QStringLiteral("Label_PC_IP"));
    pnlConnect = new QLabel(QStringLiteral("Connect"), central);
    pnlConnect->setObjectName(QStringLiteral("pnlConnect"));
    pnlConnect->setAlignment(Qt::AlignCenter);
    pnlConnect->setFrameShape(QFrame::Panel);
    pnlConnect->setMinimumWidth(72);
    SetPanelColor(*pnlConnect, Colors::Gray);
    for (QWidget* widget :
         std::initializer_list<QWidget*>{Label45, CBoxLAdressen, Label1, edtHostIP, Label_PC_IP})
        addressRow->addWidget(widget);
    addressRow->addStretch(1);
    addressRow->addWidget(pnlConnect);
    column->addLayout(addressRow);

    PageControl1 = new QTabWidget(central);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new UdpStatusPage;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, UdpStatusPage::caption());
    // The page shows whole, never scrolled: an engineer watching it sees every alarm. The trace
    // memos below take the height that is left.
    PageControl1->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    column->addWidget(PageControl1);

    FlatPanel1 = new QWidget(central);
    FlatPanel1->setObjectName(QStringLiteral("FlatPanel1"));
    auto* traces = new QHBoxLayout(FlatPanel1);
    traces->setContentsMargins(0, 0, 0, 0);
    auto traceMemo = [this](const char* name, const QString& title, BatchedMemo*& memo) {
        auto* group = new QGroupBox(title, FlatPanel1);
        auto* layout = new QVBoxLayout(group);
        layout->setContentsMargins(6, 4, 6, 4);
        memo = new BatchedMemo(flushTick, group);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setLineWrapMode(QPlainTextEdit::NoWrap);
        memo->setReadOnly(true);
        // The last few frames at least; a taller window gives them the rest.
        constexpr int TraceLinesAtLeast = 3;
        // The height holds three lines plus a scroll bar, frames and margins. For example, with 16
        // px line spacing, a 17 px scroll bar, a 1 px frame and a 4 px margin: 48 + 17 + 2 + 8 =
        // 75 px.
        memo->setMinimumHeight(memo->fontMetrics().lineSpacing() * TraceLinesAtLeast +
                               memo->horizontalScrollBar()->sizeHint().height() + 2 * memo->frameWidth() +
                               int(2 * memo->document()->documentMargin()));
        layout->addWidget(memo);
        return group;
    };
    traces->addWidget(traceMemo("Memo2", QStringLiteral("송신 데이타"), Memo2));
    traces->addWidget(traceMemo("memo1", QStringLiteral("수신 데이타"), memo1));
    column->addWidget(FlatPanel1, 1);
    // Before the login the page and the memos are hidden and nothing else stretches: this keeps
    // the toolbar at the top instead of centring it in the empty window. It takes no room once
    // the stretching page and memos are in view.
    column->addStretch(0);
    setCentralWidget(central);

    // One status panel, 280 px wide. Panel 0 shows the link text from each decoded status reply.
    ComSetting = new PanelStatusBar("ComSetting", {280}, this);
    setStatusBar(ComSetting);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(PollIntervalMs);
    HistoryWatchdog = new QTimer(this);
    HistoryWatchdog->setObjectName(QStringLiteral("HistoryWatchdog"));
    HistoryWatchdog->setInterval(HistoryWatchdogMs);

    // Before the login only "Log-In" and the exit button are in view, and nothing else acts.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{IP_Read, btnConnect, Label45, CBoxLAdressen, Label1, edtHostIP,
                                         Label_PC_IP, pnlConnect, PageControl1, FlatPanel1})
        widget->hide();
    // The gated widgets are disabled as well as hidden. Login enables them again.
    for (QWidget* widget : loginGated())
        widget->setEnabled(false);
    // The function buttons stay disabled even after login. Only a successful connect enables them.
    for (QPushButton* button : functionButtons()) {
        button->hide();
        button->setEnabled(false);
    }
    resize(1200, 720); // within a 1366 x 768 screen with its title bar
}

QList<QPushButton*> TMain_Form::functionButtons() const {
    return {btnIPSet, btnACLSet, btnAlarmLog, bbtnDownload, btnSetting, btnAlarmSet};
}

QList<QWidget*> TMain_Form::loginGated() const {
    return {IP_Read, btnConnect, CBoxLAdressen};
}

bool TMain_Form::operatorLoggedIn() const {
    // Only the value 1 counts as logged in.
    return state.LoggedIn == 1;
}

bool TMain_Form::SessionCurrent(int session) const {
    return operatorLoggedIn() && session == state.OperatorSession;
}

// Every refusal leaves a trace line, so a send dropped from a stale dialog can be found in the
// log.
bool TMain_Form::MayWrite(int session) const {
    if (SessionCurrent(session))
        return true;
    TraceLine("Not sent: the dialog was opened before the link was last closed");
    return false;
}

bool TMain_Form::MaySendSetting(int session) {
    // Also refuses while a setting frame still awaits its acknowledgement. MayWrite runs first, so
    // a stale session is traced even then.
    return MayWrite(session) && !RefuseSettingWhileAwaited(state);
}

void TMain_Form::NewOperatorSession() {
    // Dialogs compare the number they captured with this one. For example, a dialog opened in
    // session 3 sends nothing once a disconnect makes it 4.
    ++state.OperatorSession;
    // The next link may name another controller: a block or final frame of this update would
    // reach one that never saw the blocks before it.
    firmwareUpdate.endWithOperatorSession();
    // A log download of the link now closed is asked no more; its window says so and keeps its
    // rows, and its closing leaves Timer1 to the next link.
    history.endWithOperatorSession();
    for (QDialog* dialog : SendingDialogs()) {
        // Disabled as well as hidden, so a dialog reopened before its opener replaces it cannot
        // act.
        dialog->setEnabled(false);
        // Hidden, not closed: its close handler would start the scheduler again.
        if (dialog->isVisible())
            dialog->hide();
    }
}

void TMain_Form::FormCreate() {
    Comm_Reset();
    state.LocalPort = ports.local;
    for (QLineEdit* edit : TabSheet1->centredEdits())
        edit->setAlignment(Qt::AlignCenter); // added to the default left alignment, left would win
}

void TMain_Form::StatusReply_Display(const QByteArray& reply) {
    // A reply that does not decode leaves the page, the status panel and LastStatus as they were.
    // LastStatus is what the IP dialog fills its edits from.
    const std::optional<UdpStatusView> view = DecodeStatusReply(reply);
    if (!view)
        return;
    TabSheet1->bind(*view);
    ComSetting->setPanelText(0, view->LinkPanelText);
    LastStatus = view->ForDialogs;
}

void TMain_Form::Comm_Reset() {
    // RectMode is set to 0 and both counters are zeroed. PC_IP is cleared, so a new IP read is
    // needed before the next bind uses an address.
    state.RectMode = 0;
    state.RecvCount = 0;
    state.SendCount = 0;
    state.PC_IP.clear();
    state.AutoRequest = 0;
    clearTraces();
}

void TMain_Form::SendToController(const QByteArray& frame) {
    // The address is read from edtHostIP at each send. A failed send is only traced, with the
    // socket error and the frame in hex.
    if (!IdUDPServer1.send(frame, edtHostIP->text(), ports.controller))
        TraceLine("Not sent (" + IdUDPServer1.errorString().toLocal8Bit() + "): " + BytesToHex(frame));
}

QString TMain_Form::controllerAddress() const {
    return edtHostIP->text();
}

void TMain_Form::traceSend(const QString& line) {
    Memo2->addLine(line);
}

void TMain_Form::traceReceive(const QString& line) {
    memo1->addLine(line);
}

void TMain_Form::clearTraces() {
    memo1->clear();
    Memo2->clear();
}

qsizetype TMain_Form::traceCharacters() const {
    // The larger of the two memos, not their sum.
    return qMax(memo1->characterCount(), Memo2->characterCount());
}

void TMain_Form::setSchedulerInterval(int milliseconds) {
    SetTimerInterval(*Timer1, milliseconds);
}

bool TMain_Form::settingsDialogOpen() const {
    const UdpForms& f = Forms();
    // Only the four settings dialogs count; the firmware dialog is left out.
    for (const QWidget* dialog : std::initializer_list<const QWidget*>{f.frmIPSetting, f.frmACLSetting,
                                                                       f.frmPoint_Setting, f.frmAlarmDefine})
        if (dialog && dialog->isVisible())
            return true;
    return false;
}

void TMain_Form::ReFusing(const QByteArray& reply) {
    firmwareUpdate.ReFusing(reply);
}

void TMain_Form::resumePolling() {
    // Leaves Timer1 as it is. A stopped scheduler stays stopped.
    state.RectMode = rect_mode::Poll;
}

void TMain_Form::giveLinkBack() {
    // Restarts Timer1 as well, since a settings dialog's close must hand the link back to polling.
    EnableTimer(*Timer1);
    state.RectMode = rect_mode::Poll;
}

void TMain_Form::Log_InClick() {
    // Each press builds a new login form. LogIn_Pass runs only for an accepted account.
    CreateForm(Forms().frmRecControl,
               AccountsLogin(UdpConsoleAccounts(), [this](const OperatorAccount&) { LogIn_Pass(); }))
        ->exec();
}

void TMain_Form::LogIn_Pass() {
    state.LoggedIn = 1;
    // The session is raised before the controls appear. Dialogs left from an earlier login are
    // disabled and hidden first.
    NewOperatorSession();
    for (QWidget* widget : loginGated())
        widget->setEnabled(true);
    Log_In->hide();
    for (QWidget* widget :
         std::initializer_list<QWidget*>{PageControl1, FlatPanel1, IP_Read, CBoxLAdressen, Label1,
                                         Label_PC_IP, edtHostIP, pnlConnect, Label45})
        widget->show();
    for (QPushButton* button : functionButtons())
        button->show();
}

void TMain_Form::IP_ReadClick() {
    if (!operatorLoggedIn())
        return;
    // With no address found, the box is empty and PC_IP becomes empty too. The bind-failure trace
    // then shows it as "(any)".
    CBoxLAdressen->clear();
    CBoxLAdressen->addItems(PcIpv4Addresses());
    if (CBoxLAdressen->count() > 0)
        CBoxLAdressen->setCurrentIndex(0);
    state.PC_IP = CBoxLAdressen->currentText();
    TraceLine("My PC Addr >>" + state.PC_IP.toLatin1());
    btnConnect->show();
}

// Connected to activated, so only a user's choice reaches it. Filling the box in IP_ReadClick does
// not.
void TMain_Form::CBoxLAdressenChange() {
    if (!operatorLoggedIn())
        return;
    state.PC_IP = CBoxLAdressen->currentText();
    TraceLine("Change My PC Addr >>" + state.PC_IP.toLatin1());
}

void TMain_Form::btnConnectClick() {
    if (!operatorLoggedIn())
        return;
    // The button caption holds the link state: "통신연결" means not connected.
    if (btnConnect->text() == QStringLiteral("통신연결")) {
        btnConnect->setText(QStringLiteral("통신해제"));
        // The host edit is frozen while connected, so every send goes to the same controller
        // address.
        edtHostIP->setEnabled(false);
        if (IdUDPServer1.bindTo(state.PC_IP, quint16(state.LocalPort))) {
            SetPanelColor(*pnlConnect, Colors::Lime);
            EnableTimer(*Timer1);
        } else {
            // The box names no reason; the console keeps it for whoever has to find it.
            TraceLine(QStringLiteral("Bind %1:%2 failed: %3")
                          .arg(state.PC_IP.isEmpty() ? QStringLiteral("(any)") : state.PC_IP)
                          .arg(state.LocalPort)
                          .arg(IdUDPServer1.errorString())
                          .toLocal8Bit());
            Notifier::current().message(QStringLiteral("Please, Check PC Lan Port Connection!"));
            btnConnect->setText(QStringLiteral("통신연결"));
            DisableTimer(*Timer1);
        }
        SetTimerInterval(*Timer1, PollIntervalMs);
        for (QPushButton* button : functionButtons())
            button->setEnabled(true);
    } else {
        // What the dialogs opened so far would send belongs to the link now closed, and so does
        // a setting frame still awaiting its acknowledgement: told as failed.
        NewOperatorSession();
        CutSettingAckWait(state);
        ForgetStatusRequests(state);
        btnConnect->setText(QStringLiteral("통신연결"));
        edtHostIP->setEnabled(true);
        // Comm_Reset also clears both trace memos.
        Comm_Reset();
        DisableTimer(*Timer1);
        SetPanelColor(*pnlConnect, Colors::Gray);
        // The socket is closed after the timer stops, so no tick sends on a closing socket.
        IdUDPServer1.close();
        for (QPushButton* button : functionButtons())
            button->setEnabled(false);
    }
    // Updated on both branches, showing the PC_IP and port as they now stand.
    updatePcIpLabel();
}

void TMain_Form::updatePcIpLabel() {
    Label_PC_IP->setText(QStringLiteral("PC IP : %1   UDP Port : %2").arg(state.PC_IP).arg(state.LocalPort));
}

void TMain_Form::ExitClick() {
    // Stopped before close, so no tick runs while the window closes.
    DisableTimer(*Timer1);
    close();
}

template <class T, class... Args> void TMain_Form::openSettingsDialog(QPointer<T>& variable, Args&&... args) {
    if (!operatorLoggedIn())
        return;
    // Polling is paused before exec() blocks. The dialog's close hands the link back through
    // giveLinkBack or resumePolling.
    state.RectMode = rect_mode::Paused;
    // CreateForm replaces the variable with a new instance, so each opening starts from fresh
    // controls.
    CreateForm(variable, std::forward<Args>(args)...)->exec();
}

void TMain_Form::btnIPSetClick() {
    openSettingsDialog(Forms().frmIPSetting, *this);
}

void TMain_Form::btnACLSetClick() {
    openSettingsDialog(Forms().frmACLSetting, *this);
}

void TMain_Form::btnSettingClick() {
    openSettingsDialog(Forms().frmPoint_Setting, *this);
}

void TMain_Form::btnAlarmSetClick() {
    openSettingsDialog(Forms().frmAlarmDefine, *this);
}

void TMain_Form::bbtnDownloadClick() {
    // The firmware dialog is opened the same way. Its done() sets RectMode back to polling.
    openSettingsDialog(Forms().frmDownload);
}

void TMain_Form::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    // closed is emitted only for an accepted close, so listeners never see one that was refused.
    if (event->isAccepted())
        emit closed();
}

} // namespace qvn::udp
