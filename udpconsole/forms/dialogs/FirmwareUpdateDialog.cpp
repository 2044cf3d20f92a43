// The firmware update dialog (form TfrmDownload).
#include "FirmwareUpdateDialog.h"

#include "shared/forms/Gauge.h"
#include "shared/forms/PlainButton.h"
#include "shared/platform/Notifier.h"
#include "shared/platform/PanelColor.h"
#include "shared/platform/Timers.h"
#include "udpconsole/core/FirmwareFile.h"
#include "udpconsole/core/FirmwareFileText.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn::udp {

namespace {

// Period of Timer1 in milliseconds. Each timeout is passed to the bound session's Timer1Timer, so
// flash progress is checked ten times a second.
constexpr int FlashTickMs = 100;
// Period of Timer2 in milliseconds. Each timeout is passed to the bound session's Timer2Timer,
// once a second.
constexpr int ResendMs = 1000;

// The default constructor reads the main window's session, file source and operator session
// through this. The main window must exist before that dialog is built, which is why the start-up
// order creates Main_Form first.
TMain_Form& MainWindow() {
    TMain_Form* main = Forms().Main_Form;
    Q_ASSERT(main);
    return *main;
}

} // namespace

// The main window is passed as owner. Once it is destroyed, liveSession() returns null and the
// dialog stops touching its session.
TfrmDownload::TfrmDownload(QWidget* parent)
    : TfrmDownload(MainWindow().firmwareUpdate, *MainWindow().firmwareFiles, Forms().Main_Form.data(),
                   parent) {
    // The operator session number is captured at opening. The check turns false when the main
    // window is gone, or when a login or disconnect has raised OperatorSession past that number.
    // MayWrite traces a line each time it refuses.
    inOperatorSession = [main = QPointer<TMain_Form>(Forms().Main_Form),
                         openedIn = MainWindow().state.OperatorSession] {
        return main && main->MayWrite(openedIn);
    };
}

// ownerGiven tells apart "no owner" from "owner destroyed". With no owner, the session is taken to
// outlive the dialog. With one, the QPointer going null marks the session as gone.
TfrmDownload::TfrmDownload(FirmwareUpdate& session, FirmwareFileSource& files, QObject* owner,
                           QWidget* parent)
    : NamedDialog("frmDownload", QStringLiteral("프로그램 업데이트"), parent), session(&session),
      files(&files), ownerGiven(owner != nullptr), owner(owner) {
    // The widgets must exist before the connects below can name them.
    buildForm();
    connect(bbtnFileOpen, &QPushButton::clicked, this, &TfrmDownload::bbtnFileOpenClick);
    connect(bbtnDownload, &QPushButton::clicked, this, &TfrmDownload::bbtnDownloadClick);
    connect(bbtnExit, &QPushButton::clicked, this, &TfrmDownload::close);
    connect(Button1, &QPushButton::clicked, this, &TfrmDownload::Button1Click);
    connect(btnFClear, &QPushButton::clicked, this, &TfrmDownload::btnFClearClick);
    // Ticks go through boundSession. A window the session has moved away from keeps running its
    // timers but sends nothing.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (FirmwareUpdate* s = boundSession())
            s->Timer1Timer();
    });
    connect(Timer2, &QTimer::timeout, this, [this] {
        if (FirmwareUpdate* s = boundSession())
            s->Timer2Timer();
    });
    // Attaching makes this window the view the session writes its log, gauge, status and timer
    // switches into. It is also the one that boundSession() and sendingSession() accept.
    session.attach(*this);
    // Opened again while an update runs: the operator came to see how it goes. The session has
    // shown it here (log, gauge, status, timers); the file is the one it sends.
    if (session.isRunning()) {
        // The file shown is the session's own bytes. With both buttons disabled, this window can
        // neither pick another file nor start a second run.
        showFile(session.state().FileData);
        bbtnFileOpen->setEnabled(false);
        bbtnDownload->setEnabled(false);
    }
}

TfrmDownload::~TfrmDownload() {
    // Detaching happens only while the session is live. After the owner is gone, the stale session
    // pointer is left alone.
    if (FirmwareUpdate* s = liveSession())
        s->detach(*this);
}

FirmwareUpdate* TfrmDownload::liveSession() const {
    // Null only when an owner was given and has since been destroyed. A dialog built without an
    // owner always returns its session.
    return ownerGiven && !owner ? nullptr : session;
}

FirmwareUpdate* TfrmDownload::boundSession() const {
    FirmwareUpdate* s = liveSession();
    // Adds one condition to liveSession(): the session must still name this window as its view.
    return s && s->isAttachedTo(*this) ? s : nullptr;
}

FirmwareUpdate* TfrmDownload::sendingSession() const {
    FirmwareUpdate* s = liveSession();
    // inOperatorSession is empty for the four-argument constructor, so that condition drops out
    // there. closed is checked first, so a dialog after done() refuses even while still attached.
    if (closed || !s || !s->isAttachedTo(*this) || (inOperatorSession && !inOperatorSession()))
        return nullptr;
    return s;
}

// The file memo and the log memo both get stretch factor 2, so they share the spare height
// equally. The other rows keep their natural heights.
void TfrmDownload::buildForm() {
    auto* column = new QVBoxLayout(this);

    auto* buttons = new QHBoxLayout;
    bbtnFileOpen = PlainButton("bbtnFileOpen", QStringLiteral("파일 열기"), this);
    bbtnDownload = PlainButton("bbtnDownload", QStringLiteral("update"), this);
    bbtnDownload->setToolTip(QStringLiteral("다운로드"));
    // Stays off until a file pick has been tried.
    bbtnDownload->setEnabled(false);
    bbtnExit = PlainButton("bbtnExit", QStringLiteral("Close"), this);
    buttons->addWidget(bbtnFileOpen);
    buttons->addWidget(bbtnDownload);
    buttons->addStretch(1);
    buttons->addWidget(bbtnExit);
    column->addLayout(buttons);

    FileGroup = new QGroupBox(QStringLiteral(" File "), this);
    FileGroup->setObjectName(QStringLiteral("FileGroup"));
    auto* fileLayout = new QVBoxLayout(FileGroup);
    mmFile = new QPlainTextEdit(FileGroup);
    mmFile->setObjectName(QStringLiteral("mmFile"));
    mmFile->setLineWrapMode(QPlainTextEdit::NoWrap); // both scroll bars
    mmFile->setReadOnly(true);
    fileLayout->addWidget(mmFile);
    column->addWidget(FileGroup, 2);

    lblDataLen = new QLabel(QStringLiteral("Length :  "), this);
    lblDataLen->setObjectName(QStringLiteral("lblDataLen"));
    column->addWidget(lblDataLen);

    // Gauge and Memo3 share flushTick. Their updates are collected and shown when the tick catches
    // up, not on each call.
    Gauge = new BatchedGauge(flushTick, this);
    MakeGauge(Gauge, "Gauge", Colors::Lime);
    column->addWidget(Gauge);

    lbDonwST = new QLabel(this);
    lbDonwST->setObjectName(QStringLiteral("lbDonwST"));
    column->addWidget(lbDonwST);

    Memo3 = new BatchedMemo(flushTick, this);
    Memo3->setObjectName(QStringLiteral("Memo3"));
    Memo3->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo3->setReadOnly(true);
    column->addWidget(Memo3, 2);

    // Controls the form keeps hidden.
    cbRefuse = new QComboBox(this);
    cbRefuse->setObjectName(QStringLiteral("cbRefuse"));
    cbRefuse->addItems(
        {QStringLiteral("복사 & 재가동"), QStringLiteral("복사"), QStringLiteral("data 버림")});
    // Index 0 is what start() receives. The box is hidden, so nothing can change it.
    cbRefuse->setCurrentIndex(0);
    Button1 = PlainButton("Button1", QStringLiteral("강제종료"), this);
    cbReSend = new QCheckBox(QStringLiteral("동일 패킷 송신 시험"), this);
    cbReSend->setObjectName(QStringLiteral("cbReSend"));
    btnFClear = PlainButton("btnFClear", QStringLiteral("Clear"), this);
    // Hidden but still built and connected. Button1's handler and cbRefuse's index stay reachable
    // from code.
    for (QWidget* hidden : std::initializer_list<QWidget*>{cbRefuse, Button1, cbReSend, btnFClear})
        hidden->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The timers are configured but not started. The session turns them on and off through
    // setFlashTimer and setResendTimer.
    Timer1->setInterval(FlashTickMs);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(ResendMs);

    resize(620, 560);
}

void TfrmDownload::bbtnFileOpenClick() {
    // A new file would replace the one a running update is sending.
    const FirmwareUpdate* running = liveSession();
    // Also refuses after done(). A press that still reaches a closed window does nothing.
    if (closed || (running && running->isRunning()))
        return;
    // Enabled before the outcome is known. After a cancelled or refused load, bbtnDownloadClick
    // finds no file and shows the "nothing loaded" message.
    bbtnDownload->setEnabled(true);
    // Any outcome other than Loaded or Refused leaves the session, the memo and the length line
    // untouched, and shows no message.
    const FirmwareLoad load = LoadFirmwareFile(*files);
    if (load.outcome == FirmwareLoad::Outcome::Loaded) {
        // The bytes reach the session only while it is live. The memo shows them either way.
        if (FirmwareUpdate* s = liveSession())
            s->setFile(load.bytes);
        showFile(load.bytes);
    } else if (load.outcome == FirmwareLoad::Outcome::Refused) {
        Notifier::current().message(load.message);
    }
    // One file per dialog, whatever became of the choice.
    bbtnFileOpen->setEnabled(false);
}

void TfrmDownload::showFile(const QByteArray& bytes) {
    // The file's lines, bounded; the dots go on a line of their own after the last one.
    mmFile->setPlainText(FirmwareFileText(bytes));
    mmFile->appendPlainText(QStringLiteral(".............................."));
    // The length line is built from the same bytes as the memo text, so the two always describe
    // one file.
    lblDataLen->setText(FirmwareLengthLine(bytes));
}

void TfrmDownload::bbtnDownloadClick() {
    if (closed)
        return;
    FirmwareUpdate* s = liveSession();
    // A live session that fails sendingSession() returns silently. This covers a detached window
    // or an ended operator session. Only a missing session or a missing file reaches the message
    // below.
    if (s && !sendingSession())
        return;
    if (!s || !s->hasFile()) {
        Notifier::current().message(FirmwareNothingLoadedMessage());
        return;
    }
    // Both buttons go off before start(), so a second click cannot start the update twice.
    bbtnDownload->setEnabled(false);
    bbtnFileOpen->setEnabled(false);
    s->start(cbRefuse->currentIndex());
}

void TfrmDownload::Button1Click() {
    // The forced end goes through the same four checks as a start.
    if (FirmwareUpdate* s = sendingSession())
        s->Send_Final();
}

void TfrmDownload::btnFClearClick() {
    // Clears only the shown text. The session's file and the length line are unchanged.
    mmFile->clear();
}

void TfrmDownload::addLogLine(const QString& line) {
    Memo3->addLine(line);
}

void TfrmDownload::setGauge(int percent) {
    // The value is applied at the next flush tick, not at once.
    Gauge->setValueAtTick(percent);
}

void TfrmDownload::setStatusText(const QString& text) {
    lbDonwST->setText(text);
}

void TfrmDownload::setResendTimer(bool running) {
    // Called by the session to switch resending on or off.
    SetTimerEnabled(*Timer2, running);
}

void TfrmDownload::setFlashTimer(bool running) {
    SetTimerEnabled(*Timer1, running);
}

void TfrmDownload::keyPressEvent(QKeyEvent* event) {
    const FirmwareUpdate* s = liveSession();
    // Esc is swallowed only when this window is the running update's view. Otherwise the base
    // class handles it as usual.
    if (event->matches(QKeySequence::Cancel) && s && s->isAttachedTo(*this) && s->isRunning()) {
        event->accept();
        return;
    }
    NamedDialog::keyPressEvent(event);
}

void TfrmDownload::done(int result) {
    // The update goes on to its end: replies keep driving it and this window's timers keep
    // resending and showing the flash progress. The controller must not be left halfway because
    // the operator put the window away. Nobody reads this log any more: the update's end is
    // told in a box.
    closed = true;
    if (FirmwareUpdate* s = liveSession())
        s->putOutOfSight(*this);
    if (TMain_Form* main = Forms().Main_Form)
        main->resumePolling();
    NamedDialog::done(result);
}

} // namespace qvn::udp
