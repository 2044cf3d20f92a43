#pragma once

#include "shared/alarms/AlarmNames.h"
#include "shared/forms/BatchedMemo.h"
#include "shared/forms/FlushTick.h"
#include "shared/history/HistoryDownload.h"
#include "udpconsole/core/AclSetPayload.h"
#include "udpconsole/core/FirmwareUpdate.h"
#include "udpconsole/core/IPSetPayload.h"
#include "udpconsole/core/StatusReply.h"
#include "udpconsole/core/UdpDispatcher.h"
#include "udpconsole/core/UdpHost.h"
#include "udpconsole/core/UdpMainState.h"
#include "udpconsole/core/UdpScheduler.h"
#include "udpconsole/core/UdpSenders.h"
#include "udpconsole/platform/FirmwareFiles.h"
#include "udpconsole/platform/UdpServer.h"

#include <QMainWindow>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;

namespace qvn {
class PanelStatusBar;
class TfrmHistory;
} // namespace qvn

namespace qvn::udp {

class UdpStatusPage;

// The ports of the link; tests use their own.
struct UdpPorts {
    quint16 local = DefaultLocalPort;
    quint16 controller = ControllerPort;
};

// The UDP console's main window: the login and connection controls, the status page, the two
// trace memos, and the one UDP socket every frame goes through.
class TMain_Form : public QMainWindow, public UdpHost, private HistoryDownload::Host {
    Q_OBJECT
public:
    explicit TMain_Form(UdpPorts ports = {}, QWidget* parent = nullptr);

    UdpMainState state;
    UdpServer IdUDPServer1;
    UdpSenders senders{state, *this};
    UdpScheduler scheduler{state, *this, senders};
    UdpDispatcher dispatcher{state, *this};
    // What the last status reply leaves for the settings dialogs.
    StatusDialogValues LastStatus;
    // What the IP and ACL dialogs showed at their last fill; they send it for a part not ticked.
    IPSetKept ipSetKept;
    ACLSetKept aclSetKept;
    // The program's one firmware update; the firmware dialog opened last binds it, and update
    // replies reach it whichever window is open, until the operator session ends.
    FirmwareUpdate firmwareUpdate{*this};
    // Where the firmware dialog gets its file; tests put their own in place.
    FirmwareFileSource* firmwareFiles = &operatorFirmwareFiles;
    // The alarm names of the log rows.
    const AlarmNameTable AlarmNames = BuildAlarmNameTable();
    // The alarm log download of the history window; the controller console's download on this
    // console's frames and states.
    HistoryDownload history{{state.RectMode, state.HistoryIndex, state.HistoryTotal, state.HistoryActive,
                             state.HistoryAsked, state.AutoRequest},
                            {rect_mode::Poll, rect_mode::LogCount, rect_mode::LogRecords},
                            AlarmNames,
                            *this};

    // Operator sessions: the login and each disconnect start a new one (state.OperatorSession).
    // True when the operator is logged in and session is still the current one.
    bool SessionCurrent(int session) const;
    // Whether a dialog opened in session may leave a setting to send; traces why not.
    bool MayWrite(int session) const;
    // Whether the OK of a settings dialog opened in session may leave its setting frame: MayWrite,
    // and one setting frame at a time, so that each acknowledgement answers the frame it belongs
    // to. An OK while a frame still awaits its acknowledgement is refused with a box
    // (RefuseSettingWhileAwaited); one before the frame has gone out replaces it.
    bool MaySendSetting(int session);
    // Starts a new session: every kept dialog that sends is disabled (a hidden window is still
    // pressed through the accessibility interface) and one still shown is hidden, and a firmware
    // update still running is stopped.
    void NewOperatorSession();

    // Sends frame unchanged to the controller (edtHostIP, at the controller port). A socket
    // that is not bound, or an address that is not IPv4, sends nothing and says so on the
    // console.
    void SendToController(const QByteArray& frame) override;
    QString controllerAddress() const override;
    void traceSend(const QString& line) override;
    void traceReceive(const QString& line) override;
    void clearTraces() override;
    qsizetype traceCharacters() const override;
    void setSchedulerInterval(int milliseconds) override;
    bool settingsDialogOpen() const override;
    void StatusReply_Display(const QByteArray& reply) override;
    void ReFusing(const QByteArray& reply) override;
    void Log_Count(int records) override;
    bool Log_Receive(const QByteArray& reply) override;

    void Comm_Reset();
    // A settings dialog was left: status polling goes on.
    void resumePolling();
    // A settings dialog was closed: the scheduler runs and polls, and a setting frame that has
    // not gone out yet is dropped.
    void giveLinkBack();

    // Handlers.
    void FormCreate();
    void Log_InClick();
    void LogIn_Pass();
    void IP_ReadClick();
    void CBoxLAdressenChange();
    void btnConnectClick();
    void ExitClick();
    void btnIPSetClick();
    void btnACLSetClick();
    void btnSettingClick();
    void btnAlarmSetClick();
    void bbtnDownloadClick();
    // "Alarm Log": downloads the alarm log into a new history window shown modally.
    void btnAlarmLogClick();
    // Starts the download and makes its window, not shown yet: btnAlarmLogClick shows it.
    TfrmHistory* beginAlarmLog();
    // The download watchdog's tick: a running download whose state fell back to polling asks again.
    void HistoryWatchdogTimer();

    // Controls, named as the form names them.
    QPushButton* Log_In = nullptr;
    QPushButton* IP_Read = nullptr;
    QPushButton* btnConnect = nullptr;
    QPushButton* btnAlarmSet = nullptr;
    QPushButton* btnSetting = nullptr;
    QPushButton* btnIPSet = nullptr;
    QPushButton* btnACLSet = nullptr;
    QPushButton* btnAlarmLog = nullptr;
    QPushButton* bbtnDownload = nullptr;
    QPushButton* Exit = nullptr;
    QLabel* Label45 = nullptr;
    QComboBox* CBoxLAdressen = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edtHostIP = nullptr;
    QLabel* Label_PC_IP = nullptr;
    QLabel* pnlConnect = nullptr;
    QTabWidget* PageControl1 = nullptr;
    UdpStatusPage* TabSheet1 = nullptr; // "Status Information  "
    QWidget* FlatPanel1 = nullptr;
    BatchedMemo* Memo2 = nullptr; // sent frames
    BatchedMemo* memo1 = nullptr; // received datagrams
    PanelStatusBar* ComSetting = nullptr;
    QTimer* Timer1 = nullptr;
    // Checks every 100 ms from the first "Alarm Log" until exit. It belongs to the main window,
    // not to a history window: a window lives only until the next opening replaces it.
    QTimer* HistoryWatchdog = nullptr;

    // The trace memos take a line at every frame and catch up at this tick.
    FlushTick flushTick;

    // The six function buttons, in the order the login shows them.
    QList<QPushButton*> functionButtons() const;
    // Every handler but "Log-In" and the exit checks this first: a hidden button is still
    // pressed through the accessibility interface.
    bool operatorLoggedIn() const;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    QPushButton* toolButton(const char* name, const QString& caption);
    // The controls besides the function buttons that stay disabled until the login.
    QList<QWidget*> loginGated() const;
    void updatePcIpLabel();
    template <class T, class... Args> void openSettingsDialog(QPointer<T>& variable, Args&&... args);
    // HistoryDownload::Host
    HistoryView* historyView(int kind) override;
    void setSchedulerRunning(bool running) override;

    UdpPorts ports;
    OperatorFirmwareFiles operatorFirmwareFiles;
};

} // namespace qvn::udp
