#pragma once

#include "udpconsole/core/FirmwareUpdate.h"

#include <QByteArray>
#include <QString>

// The firmware dialog's side of an update without its widgets: the view a FirmwareUpdate session
// drives, and a model of what the controller has acknowledged so far, against which every frame
// the session sends is checked:
//   - nothing goes out without a loaded image, or after the dialog closed;
//   - the start frame once, first, announcing the image's full blocks;
//   - block frames only after the standby reply, in order: a block again, or the next one once
//     the controller acknowledged the one before; each carries the image's own bytes from its
//     offset inside the image, the last one padded with at most three zero bytes;
//   - the final frame only after the controller acknowledged the last block, with the action
//     the dialog chose and the length of the last partial block;
//   - a report of success only for the acknowledgement of a final frame, once for each, naming
//     the action sent; the flash progress only after "copy and restart" was reported.
// Its two timers are flags: a target fires a timer's handler only while it runs.
namespace qvn::fuzz {

class CheckedUpdate : public udp::FirmwareUpdateView {
public:
    // The session got image; the dialog's action list stands at actionIndex.
    void loaded(const QByteArray& image, int actionIndex);
    // The dialog closed: its session must send nothing more.
    void closed() { dialogClosed = true; }

    // An update reply, before the session acts on it.
    void replyReceived(const QByteArray& reply);
    // A frame the session sent.
    void frameSent(const QByteArray& frame);

    bool resendRunning() const { return resendTimer; }
    bool flashRunning() const { return flashTimer; }
    int framesSent() const { return frames; }

    // FirmwareUpdateView
    void addLogLine(const QString& line) override;
    void setGauge(int percent) override;
    void setStatusText(const QString& text) override;
    void setResendTimer(bool running) override { resendTimer = running; }
    void setFlashTimer(bool running) override;

private:
    void startSent(const QByteArray& frame);
    void blockSent(const QByteArray& frame);
    void finalSent(const QByteArray& frame);

    QByteArray image;
    int action = 0;
    int blockTotal = 0;
    bool dialogClosed = false;
    bool resendTimer = false;
    bool flashTimer = false;
    int frames = 0;

    // What the controller has acknowledged, as far as the replies tell.
    bool started = false;
    bool standby = false;
    int lastBlock = 0;           // the highest block number sent
    bool lastBlockAcked = false; // the controller acknowledged block lastBlock
    bool lastBlockOk = false;    // ... with result 0, and it was the image's last block
    int finalsSent = 0;
    int reportsShown = 0;
    bool restartReported = false;
};

} // namespace qvn::fuzz
