#pragma once

#include "MainMenu.h"
#include "console/core/ConsoleHost.h"
#include "console/core/FrameSender.h"
#include "console/core/Links.h"
#include "console/core/MainState.h"
#include "console/core/ReplyDispatcher.h"
#include "console/core/RequestScheduler.h"
#include "console/core/SerialReplyAssembler.h"
#include "console/core/TcpReplyAssembler.h"
#include "shared/alarms/AlarmNames.h"
#include "shared/forms/ClickLabel.h"
#include "shared/forms/Password.h"
#include "shared/history/HistoryDownload.h"

#include <QMainWindow>

#include <memory>
#include <optional>

class QGroupBox;
class QLabel;
class QProgressBar;
class QTabWidget;
class QTimer;

namespace qvn {

class AclPage;
class AlarmTrees;
class ConnectPictures;
class DataLogPage;
class HistoryWindow;
class PanelStatusBar;
class PowerFlowPicture;
class SignalLamp;
class StatusPage;

// The console's main window. It owns the state every dialog shares (state), the two links
// and the timers; its request methods are the only way anything reaches the controller.
class TMain_Form : public QMainWindow, public ConsoleHost, private HistoryDownload::Host {
    Q_OBJECT
public:
    // The links the window talks through; the real serial port and TCP client where empty.
    struct Links {
        std::unique_ptr<SerialPortLink> serial;
        std::unique_ptr<TcpClientLink> tcp;
    };

    explicit TMain_Form(Links links = {}, QWidget* parent = nullptr);
    ~TMain_Form() override;

    MainState state;

    // Requests. Each builds one PDU and hands it to SendFrame.
    // Function 04 for the block whose start and count are given as hexadecimal texts.
    void ReadPara(const QByteArray& startText, const QByteArray& countText) override;
    // Function 06: one register.
    void WritePara(int reg, int value) override;
    // One of the controller's own functions (hexadecimal text) with one to three data bytes;
    // d2 and d3 equal to 255 are left out.
    void SendCommand(const QByteArray& functionText, int d1, int d2, int d3) override;
    // A history request: kind, sub-operation and, unless the sub-operation is 1, the index.
    // Drops any reply still being assembled.
    void SendBlockCommand(int address, int function, int kind, int subOperation, int index) override;
    // Frames pdu for the current link and writes it; never fails towards the caller.
    void SendFrame(const QByteArray& pdu) override;
    // A dialog's whole record: kept in SentFrameCopy, so that a success acknowledgement takes the
    // values sent as if they had been read, and sent at once, or on the first tick the link is
    // free, with a scheduler turn due.
    void SendRecordFrame(const QByteArray& frame);

    // Register write batches of the dialogs: state.RegWriteQueue.begin(), QueueWrite for each
    // pair, then StartWrites. StartWrites sends the pair queued last (at once, or on the first
    // tick the link is free); each echo sends the next. It refuses (false, nothing sent) while an
    // earlier setting is still pending, and throws LinkError when the TCP link is down and cannot
    // be connected.
    void QueueWrite(int reg, int value);
    bool StartWrites();
    // A setting (a batch, its closing write, a record) has not had its result yet: a dialog's OK
    // waits.
    bool WritesPending() const;
    // The link dropped, was closed or connected anew: no answer of the old link can come. A
    // setting waiting for one is cut (" Setting Fail!!"), and a link its writes held on TCP goes
    // back to polling.
    void EndWritesOnLinkLoss();
    // The main window was closed (exit, or its title bar): the program ends, and a connect that
    // was still waiting failed because it was abandoned, not because the link is down.
    bool programEnding() const;
    // Operator sessions. Each login, confirmed logout and confirmed disconnect starts a new one
    // (state.OperatorSession); a dialog acts only in the session it was opened in, for the
    // operator and the link it was opened for.
    // True when an operator is logged in and session is still the current one.
    bool SessionCurrent(int session) const;
    // Starts a new session: every kept dialog that writes is disabled (a hidden window is still
    // pressed through the accessibility interface) and one still shown is closed.
    void NewOperatorSession();
    // Whether the OK of a dialog opened in session may send its setting now. Refused silently in
    // an ended session; refused with a box while an earlier batch is still being written (the
    // batch's own result box then says whose result it is).
    bool MayWrite(int session);
    // The console's account check for the login dialog; a success applies LogIn_Pass.
    LoginCheck loginCheck();
    void LogIn_Pass(const QString& modeText);

    // Menu commands.
    void mLoginClick();
    void mLogoutClick();
    void mConnectClick();
    void mDisconnectClick();
    void mSiteManagerClick();
    void mSystemOperationClick();
    void mMeasurementSetClick();
    void mDataTimeSetClick();
    void mIPSetClick();
    void mACLSetClick();
    void mControllerResetClick();
    void mFactoryInitialClick();
    void mAlarmTestClick();
    void mAlarmManagerClick();
    void mRectMansgerClick();
    // The history menu: the three downloads and the history clear dialog.
    void mAlarmLogClick();
    void mDataLogClick();
    void mEventLogClick();
    void mInitialLogClick();
    void Velmora1Click();
    void mExitClick();

    // Clickable controls of the status page.
    void Image1Click();
    void Label_AcCntClick();
    void Label_OpCntClick();
    void Lable_ContactClick(int index);

    // Starts a download of kind (history_kind) and makes its window, not shown yet: the openers
    // show it modally.
    HistoryWindow* beginHistory(int kind);
    // The download watchdog's tick: a running download whose state fell back to polling asks again.
    void HistoryWatchdogTimer();

    // A dialog's re-read of the controller through the scheduler.
    void StartDialogRead(int rectMode);
    // The usual close of a dialog that held the link: Timer1 on, polling from the next tick. While
    // a batch still runs (or its closing write waits), the batch keeps the link to its end and
    // polling resumes then.
    void giveLinkBack();
    // A confirmed disconnect or logout hides the status page until the next decoded block.
    void hideStatusPage();

    // Scheduler turn and input handlers. A scheduler turn first takes what has arrived on the
    // link, so that an answer that came within its wait is never lost to a tick that happened to
    // run before its bytes were handed on.
    void Timer1Timer();
    void Timer6Timer();
    void Timer7Timer();
    void ComPort11RxChar();
    void ComPort11AfterRead(const QByteArray& bytes);
    void ProcessSerialFrame();
    void TcpReceive(const QByteArray& bytes);
    void ProcessTcpFrame();
    // A reply either receiver assembled (state.RecvData and state.ReplyFunction): dispatched when
    // it answers the request on the link, dropped otherwise. transactionId: a TCP reply's.
    void TakeReply(std::optional<int> transactionId = std::nullopt);

    // Decoders of the status page, the Ethernet page, the rectifier window and the history
    // windows. Each leaves state.RecvData to the dispatcher as it found it or consumes its part.
    void Status_Display() override;
    void NetBlock_Display() override;
    void ParseRectTable() override;
    void Log_Count(int kind) override;
    void Log_Receive() override;
    // Chooses the picture shown over the page while the connect sequence runs.
    void ShowConnectPicture();

    SerialReplyAssembler serialAssembler{state};
    TcpReplyAssembler tcpAssembler{state};
    RequestScheduler scheduler{state, *this};
    ReplyDispatcher dispatcher{state, *this};

    // Components, named as the form names them.
    SerialPortLink* ComPort11 = nullptr;
    TcpClientLink* IdTCPClient1 = nullptr;

    QTimer* Timer1 = nullptr; // request scheduler
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr; // active-alarm tree
    QTimer* Timer4 = nullptr; // power-flow picture
    QTimer* Timer5 = nullptr; // data log
    QTimer* Timer6 = nullptr; // closing write of a batch
    QTimer* Timer7 = nullptr; // TCP input

    MainMenuItems menu;
    QProgressBar* Gauge = nullptr;
    QWidget* FlatPanel3 = nullptr; // serial lamps
    QLabel* pnl_TX = nullptr;
    QLabel* pnl_RX = nullptr;
    SignalLamp* ComSignal11 = nullptr; // transmit lamp on pnl_TX
    SignalLamp* ComSignal12 = nullptr; // receive lamp on pnl_RX
    QLabel* pnlConnect = nullptr;      // TCP state
    QTabWidget* PageControl1 = nullptr;
    StatusPage* TabSheet1 = nullptr;            // "Information"
    QGroupBox* GroupBox1 = nullptr;             // the status page's group, shown by each decoded block
    AclPage* TabSheet3 = nullptr;               // "ACL "
    DataLogPage* TabSheet2 = nullptr;           // "Log"
    ConnectPictures* connectPictures = nullptr; // Image4 ... Image9, under the page control
    ClickLabel* Image1 = nullptr;               // shows and hides the BQL count group
    AlarmTrees* alarmTrees = nullptr;           // TreeViewM and TreeViewM1
    PowerFlowPicture* powerFlow = nullptr;

    AlarmNameTable AlarmNames;
    // The history download of the history windows.
    HistoryDownload history{{state.RectMode, state.HistoryIndex, state.HistoryTotal, state.HistoryActive,
                             state.HistoryAsked, state.AutoRequest},
                            {rect_mode::Poll, rect_mode::HistoryCount, rect_mode::HistoryFirstRecord},
                            AlarmNames,
                            *this};
    // Checks every 100 ms from the first history opening until exit. It belongs to the main
    // window, not to a history window: a window lives only until the next opening replaces it.
    QTimer* HistoryWatchdog = nullptr;
    PanelStatusBar* ComSetting = nullptr;
    // The clock panel's text while requests on TCP go unanswered (the Connect lamp turns red).
    static const QString NoReplyText;

signals:
    // The window was closed: the program ends.
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // ConsoleHost
    void setSchedulerInterval(int milliseconds) override;
    void enableScheduler() override;
    void startClosingWrite() override;
    void hideGauge() override;
    void endDialogRead() override;
    void showNoReply(bool missing) override;

    void connectLink();
    void connectMenu();
    void connectHistory();
    void openHistory(int kind);
    // HistoryDownload::Host
    HistoryView* historyView(int kind) override;
    void setSchedulerRunning(bool running) override;
    void connectPages();
    void showReplyProgress();
    // Hands what the TCP client holds to the receiver: at most what the reply being collected
    // still lacks and one whole reply; the rest is discarded.
    void readTcpInput();
    // Hands the bytes the serial port delivered and nobody took yet to the receiver.
    void takeSerialInput();
    bool operatorLoggedIn() const;
    // An opener takes the link for its dialog (polling pauses until the dialog gives it back);
    // holdSerialLink only on the serial link.
    void holdLink();
    void holdSerialLink();
    void buildForm();
    QTimer* makeTimer(const char* name, int intervalMs, bool running);
    void FormCreate();
    void FormClose();
    void setConnectLamp(FrameSender::Lamp lamp);

    std::unique_ptr<SerialPortLink> serialLink;
    std::unique_ptr<TcpClientLink> tcpLink;
    std::unique_ptr<FrameSender> sender;
    // Bytes the serial port delivered, until the event loop or the next scheduler turn takes them.
    QByteArray serialInput;
    // What the status bar's clock panel showed before the no-reply notice took its place.
    QString clockPanelBeforeNotice;
    // Count_GroupBox toggle flag: 1 while the operator has shown the count group.
    quint8 countGroupShown = 0;
    // The window was closed: the program ends (programEnding()).
    bool ending = false;
};

} // namespace qvn
