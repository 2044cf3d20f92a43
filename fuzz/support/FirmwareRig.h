#pragma once

#include "CheckedUpdate.h"
#include "FuzzInput.h"
#include "FuzzNotifier.h"
#include "udpconsole/core/FirmwareFile.h"
#include "udpconsole/core/FirmwareUpdate.h"
#include "udpconsole/core/UdpDispatcher.h"
#include "udpconsole/core/UdpHost.h"
#include "udpconsole/core/UdpMainState.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The firmware dialog without its widgets: its file chosen and read through the loader, its
// "update" button, its two timers and its closing, over the program's one update session; the
// controller's update replies come through the main window's receive dispatch. The loader is
// checked on what it makes of the file (a refused or cancelled file is never given to the
// session, a loaded one shows as a bounded text), and every frame the session sends by
// CheckedUpdate.
namespace qvn::fuzz {

class FirmwareRig : public udp::UdpHost, public udp::FirmwareFileSource {
public:
    FirmwareRig();

    // "파일 열기" with the file the input describes: a choice byte (bits 0-1: 0 the operator
    // cancels, 1 a name and bytes from the input, 2 a well-named file of bytes from the input,
    // 3 a well-named image of the size byte's choosing; bits 2-3: 2 the read fails, 3 the file
    // is too large), the action list's item, the size byte, then the name (a length byte and
    // its UTF-8 bytes) and the bytes (a length word and the bytes) where the choice takes them.
    void load(FuzzInput& input);

    // One step of the input: 0 and 1 ticks of the resend and flash timers (while they run), 2 the
    // "update" button, 3 the dialog closed, any other n an update reply whose fields (from the
    // result word on) are the next n - 4 bytes.
    void step(FuzzInput& input);
    // The step of an update reply with fields.
    static QByteArray replyStep(const QByteArray& fields);

    // Every frame sent, in order: the seed writer answers them.
    const QList<QByteArray>& sentFrames() const { return sent; }

    // UdpHost
    void SendToController(const QByteArray& frame) override;
    QString controllerAddress() const override;
    void traceSend(const QString&) override {}
    void traceReceive(const QString&) override {}
    void clearTraces() override {}
    qsizetype traceCharacters() const override { return 0; }
    void setSchedulerInterval(int) override {}
    bool settingsDialogOpen() const override { return false; }
    void StatusReply_Display(const QByteArray&) override {}
    void ReFusing(const QByteArray& reply) override;
    void Log_Count(int) override {}
    bool Log_Receive(const QByteArray&) override { return true; }

    // FirmwareFileSource
    std::optional<QString> choose() override { return chosen; }
    Read read(const QString& path, qint64 maxBytes) override;

private:
    void updateClicked();

    FuzzNotifier boxes;
    udp::UdpMainState state;
    udp::UdpDispatcher dispatcher{state, *this};
    udp::FirmwareUpdate session{*this};
    CheckedUpdate view;

    std::optional<QString> chosen;
    Read file;
    bool fileRead = false;
    int actionIndex = 0;
    bool updateEnabled = true;
    bool dialogOpen = true;
    QList<QByteArray> sent;
};

} // namespace qvn::fuzz
