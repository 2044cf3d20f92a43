// The main window's side of the link: the scheduler's timer, both reply receivers, the write
// batches and the decoders the dispatcher calls.
#include "FormVariables.h"
#include "Main.h"
#include "RegisterBlock.h"
#include "console/core/NetworkView.h"
#include "console/core/RequestOnLink.h"
#include "console/core/WriteHold.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/pages/AclPage.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/SignalLamp.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/PanelColor.h"
#include "shared/platform/Timers.h"
#include "shared/text/Serfunc.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace qvn {

void TMain_Form::connectLink() {
    ComSignal11 = new SignalLamp(*pnl_TX, Colors::Navy, Colors::Teal, 100, this);
    ComSignal12 = new SignalLamp(*pnl_RX, Colors::Navy, Colors::Teal, 100, this);
    connect(ComPort11, &SerialPortLink::bytesWritten, ComSignal11, &SignalLamp::flash);
    connect(ComPort11, &SerialPortLink::readyRead, this, &TMain_Form::ComPort11RxChar);
    connect(IdTCPClient1, &TcpClientLink::connected, this, [this] {
        tcpAssembler.reset();
        // A request that found the link down was lost: its answer cannot come on this one.
        EndWritesOnLinkLoss();
    });
    connect(IdTCPClient1, &TcpClientLink::disconnected, this, [this] {
        // A peer that closes right after its reply (a controller that restarts after echoing the
        // reset) may close before Timer7 came round: the reply arrived, and is taken first.
        readTcpInput();
        // Bytes of a new connection must never complete a frame of the old one, and an echo
        // the old connection still owed will never come.
        tcpAssembler.reset();
        EndWritesOnLinkLoss();
        SetPanelColor(*pnlConnect, Colors::Gray);
    });
    connect(Timer1, &QTimer::timeout, this, &TMain_Form::Timer1Timer);
    connect(Timer6, &QTimer::timeout, this, &TMain_Form::Timer6Timer);
    connect(Timer7, &QTimer::timeout, this, &TMain_Form::Timer7Timer);
}

void TMain_Form::Timer1Timer() {
    takeSerialInput();
    Timer7Timer();
    scheduler.tick();
}

void TMain_Form::ComPort11RxChar() {
    if (state.SerialActive != 1) {
        ComPort11->close();
        return;
    }
    ComSignal12->flash();
    // Only read here: a message box opened while the reply is handled must not hold up the
    // port's next input, so assembly and dispatch run from the event loop, or from a scheduler
    // turn that comes first.
    serialInput += ComPort11->readAll();
    QMetaObject::invokeMethod(this, &TMain_Form::takeSerialInput, Qt::QueuedConnection);
}

void TMain_Form::takeSerialInput() {
    if (!serialInput.isEmpty())
        ComPort11AfterRead(std::exchange(serialInput, {}));
}

void TMain_Form::ComPort11AfterRead(const QByteArray& bytes) {
    serialAssembler.assemble(bytes);
    ProcessSerialFrame();
}

void TMain_Form::ProcessSerialFrame() {
    // Every frame of the read, in order: a repeated copy in front of an echo must not take the
    // echo down with it.
    while (serialAssembler.takeReply())
        TakeReply();
}

void TMain_Form::TakeReply(std::optional<int> transactionId) {
    if (!TakeAwaitedReply(state.Awaited, state.ReplyFunction, state.RecvData, transactionId))
        return;
    showReplyProgress();
    dispatcher.DispatchReply();
}

void TMain_Form::Timer7Timer() {
    if (IdTCPClient1->isConnected())
        readTcpInput();
}

void TMain_Form::readTcpInput() {
    if (IdTCPClient1->bytesAvailable() <= 0)
        return;
    const QByteArray bytes = IdTCPClient1->read(tcpAssembler.readBudget());
    // More than one reply's worth since the last look: a peer that floods the link, or replies
    // nobody reads any more. Keeping them would only put every later reply further behind.
    if (const qint64 rest = IdTCPClient1->bytesAvailable(); rest > 0)
        TraceLine("TCP input: " + QByteArray::number(IdTCPClient1->skip(rest)) +
                  " bytes beyond one reply discarded");
    if (!bytes.isEmpty())
        TcpReceive(bytes);
}

void TMain_Form::TcpReceive(const QByteArray& bytes) {
    tcpAssembler.assemble(bytes);
    ProcessTcpFrame();
}

void TMain_Form::ProcessTcpFrame() {
    if (tcpAssembler.takeFrame())
        TakeReply(tcpAssembler.takenTransactionId());
}

void TMain_Form::showReplyProgress() {
    const int percent = state.ProgressSteps != 0 ? state.ProgressStep * 100 / state.ProgressSteps : 0;
    if (state.DialogRefresh == 1) {
        if (TfrmAlarmDefine* dialog = Forms().frmAlarmDefine)
            dialog->ShowRefreshProgress(percent);
        return;
    }
    Gauge->setValue(percent);
    ShowConnectPicture();
}

void TMain_Form::QueueWrite(int reg, int value) {
    state.RegWriteQueue.QueueWrite(reg, value);
}

bool TMain_Form::StartWrites() {
    RegisterWriteQueue& queue = state.RegWriteQueue;
    // A batch still in flight, or the closing write of the previous one waiting for its second:
    // a new batch would put two writes on the link, or take the closing write's entry and
    // report success for a value never written.
    if (WritesPending() || !queue.hasPairs())
        return false;
    if (state.ConnMode == ConnTcp) {
        state.RectMode = rect_mode::DialogOwnsLink;
        if (!IdTCPClient1->isConnected() && !IdTCPClient1->connectToHost()) {
            // A batch that never started must not be sent by whatever echo comes next.
            queue.count = 0;
            // The program ends: the connect was abandoned, and nobody is left to be told.
            if (programEnding())
                return false;
            throw LinkError(IdTCPClient1->errorString().toStdString());
        }
        queue.holdsLink = true;
    }
    StartBatch(state, *this);
    return true;
}

bool TMain_Form::WritesPending() const {
    return SettingPending(state);
}

void TMain_Form::EndWritesOnLinkLoss() {
    AnswersCannotCome(state);
}

void TMain_Form::Timer6Timer() {
    SendClosingWrite(state, *this);
    DisableTimer(*Timer6);
}

void TMain_Form::giveLinkBack() {
    // Timer1 runs on in any case: an echo that never comes must still end a batch.
    EnableTimer(*Timer1);
    // A batch still on the link keeps it to its end, its closing write included: a poll in
    // between would take the transaction id its echo is matched by (TCP) or talk over it (serial).
    // The batch's end gives the link back. A record holds the link only until its answer, as any
    // request does.
    if (state.RegWriteQueue.running) {
        GiveLinkBackAtEnd(state);
        return;
    }
    state.RectMode = rect_mode::Poll;
    state.SendNow = 1;
}

void TMain_Form::StartDialogRead(int rectMode) {
    scheduler.StartDialogRead(rectMode);
}

void TMain_Form::setSchedulerInterval(int milliseconds) {
    SetTimerInterval(*Timer1, milliseconds);
}

void TMain_Form::enableScheduler() {
    EnableTimer(*Timer1);
}

void TMain_Form::startClosingWrite() {
    EnableTimer(*Timer6);
}

void TMain_Form::hideGauge() {
    Gauge->hide();
    Gauge->setValue(0);
}

const QString TMain_Form::NoReplyText = QStringLiteral("No reply from the controller");

void TMain_Form::showNoReply(bool missing) {
    // The clock panel would go on showing the controller's last time as if it were current.
    if (missing) {
        clockPanelBeforeNotice = ComSetting->panelText(0);
        ComSetting->setPanelText(0, NoReplyText);
    } else if (ComSetting->panelText(0) == NoReplyText) {
        ComSetting->setPanelText(0, clockPanelBeforeNotice);
    }
    // A grey lamp (link down) says more than red already.
    if (PanelColor(*pnlConnect) != Colors::Gray)
        SetPanelColor(*pnlConnect, missing ? Colors::Red : Colors::Lime);
}

void TMain_Form::endDialogRead() {
    if (TfrmAlarmDefine* dialog = Forms().frmAlarmDefine)
        dialog->RefreshEnded();
}

void TMain_Form::NetBlock_Display() {
    // The ACL dialog is offered on the serial link only, from its first block 1 on, for good.
    if (state.ConnMode == ConnSerial)
        menu.mACLSet->setEnabled(true);
    StoreBlock(state.RecvData, state.NetRegs, state.ReadBlocks[1].firstIndex, state.ReadBlocks[1].lastIndex);
    const NetworkView view = DecodeNetBlock(state.NetRegs);
    state.AclRangeTexts = view.AclRangeTexts;
    TabSheet3->bind(view);
}

} // namespace qvn
