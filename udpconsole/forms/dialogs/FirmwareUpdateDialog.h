#pragma once

#include "shared/forms/BatchedGauge.h"
#include "shared/forms/BatchedMemo.h"
#include "shared/forms/FlushTick.h"
#include "shared/forms/NamedDialog.h"
#include "udpconsole/core/FirmwareUpdate.h"

#include <QPointer>

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace qvn::udp {

class FirmwareFileSource;

// The firmware update dialog: loads one .hex file and sends it to the controller. The update
// itself is the main window's session; this window binds it until a newer one opens. Closing it
// leaves a running update to its end (its resends and flash progress go on unseen, and its end is
// told in a box), as the controller expects; its buttons act on nothing once it is closed. Opened
// while an update runs, it shows that update (file, log, gauge, status) and runs its timers, its
// buttons disabled.
class TfrmDownload : public NamedDialog, public FirmwareUpdateView {
    Q_OBJECT
public:
    // Bound to the main window's session and file source, for the operator session now.
    explicit TfrmDownload(QWidget* parent = nullptr);
    // Bound to session and files, which outlive the dialog unless owner goes first.
    TfrmDownload(FirmwareUpdate& session, FirmwareFileSource& files, QObject* owner = nullptr,
                 QWidget* parent = nullptr);
    ~TfrmDownload() override;

    void bbtnFileOpenClick();
    void bbtnDownloadClick();
    void Button1Click();
    void btnFClearClick();

    // FirmwareUpdateView
    void addLogLine(const QString& line) override;
    void setGauge(int percent) override;
    void setStatusText(const QString& text) override;
    void setResendTimer(bool running) override;
    void setFlashTimer(bool running) override;

    // Controls, named as the form names them.
    QPushButton* bbtnFileOpen = nullptr;
    QPushButton* bbtnDownload = nullptr;
    QPushButton* bbtnExit = nullptr;
    QGroupBox* FileGroup = nullptr; // " File "
    QPlainTextEdit* mmFile = nullptr;
    QLabel* lblDataLen = nullptr;
    BatchedGauge* Gauge = nullptr;
    QLabel* lbDonwST = nullptr;
    BatchedMemo* Memo3 = nullptr;
    QTimer* Timer1 = nullptr;         // flash progress, 100 ms
    QTimer* Timer2 = nullptr;         // block resend, 1000 ms
    QComboBox* cbRefuse = nullptr;    // hidden: the action is always "복사 & 재가동"
    QPushButton* Button1 = nullptr;   // hidden "강제종료"
    QCheckBox* cbReSend = nullptr;    // hidden, no effect
    QPushButton* btnFClear = nullptr; // hidden "Clear"

    void done(int result) override;

    // A reply sends the next block at once; the log and the gauge catch up at this tick.
    FlushTick flushTick;

protected:
    // Esc does not close the dialog while an update runs: an Esc meant for something else would
    // take the update's progress out of sight. The close button and the title bar close it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    // The file's bounded text in the " File " memo, and its length line.
    void showFile(const QByteArray& bytes);
    // The session while it is still there to talk to.
    FirmwareUpdate* liveSession() const;
    // The session while this window is the one it shows its update in: a tick of a window the
    // update has moved away from sends nothing.
    FirmwareUpdate* boundSession() const;

    // The session if this window is still open, is the one the session is bound to, and the
    // operator session the window was opened in goes on: a window closed earlier, or kept from
    // before a disconnect, is still pressed through the accessibility interface and must send
    // nothing.
    FirmwareUpdate* sendingSession() const;

    FirmwareUpdate* session = nullptr;
    FirmwareFileSource* files = nullptr;
    // Set by done(): the window is left to the update it runs.
    bool closed = false;
    bool ownerGiven = false;
    QPointer<QObject> owner;
    // Whether the operator session the window was opened in goes on (always, for a window bound
    // to a session of its own).
    std::function<bool()> inOperatorSession;
};

} // namespace qvn::udp
