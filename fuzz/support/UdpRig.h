#pragma once

#include "CheckedGrid.h"
#include "CheckedUpdate.h"
#include "FuzzInput.h"
#include "FuzzNotifier.h"
#include "shared/alarms/AlarmNames.h"
#include "shared/history/HistoryDownload.h"
#include "tests/support/ManualLinkClock.h"
#include "udpconsole/core/FirmwareUpdate.h"
#include "udpconsole/core/UdpDispatcher.h"
#include "udpconsole/core/UdpHost.h"
#include "udpconsole/core/UdpMainState.h"
#include "udpconsole/core/UdpScheduler.h"
#include "udpconsole/core/UdpSenders.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// The UDP console's link without its windows: the main window's state, senders, scheduler,
// receive dispatch, alarm log download and firmware session, with a host that does what the main
// window does with each call (the decoders, the download's calls) and checks what must hold
// whatever arrives from wherever:
//   - a datagram from any other address than the controller's changes nothing but the trace: no
//     state, no box, no frame sent, no row;
//   - a success box only for the acknowledgement of a settings frame of its kind that was sent
//     and not acknowledged yet; at most one box (success or failure) for each frame sent, a
//     failure only on a tick;
//   - history rows only inside the grid the count made, each once and in order;
//   - nothing goes out but the requests of the scheduler's states, the setting frames with the
//     payload a dialog left, record requests inside the count, and update frames that pass the
//     firmware dialog's checks (CheckedUpdate); and only ever to the controller.
namespace qvn::fuzz {

class UdpFuzzRig : public udp::UdpHost, public HistoryDownload::Host {
public:
    UdpFuzzRig();

    // Puts the console in the state the set-up bytes choose: RectMode, an open settings dialog,
    // setting frames sent and not acknowledged, a log download and its count, a firmware update,
    // the sequence and trace counters.
    void setUp(FuzzInput& input);

    // One step of the input: 0 is a Timer1 tick, 255 a tick of the download watchdog, 254 and 253
    // ticks of the firmware dialog's resend and flash timers, 252 an operator action (the next
    // byte), any other n a datagram from sender n - 1 (modulo the senders): its length byte (255:
    // a length word follows), then its bytes.
    void step(FuzzInput& input);
    // The step of a datagram from the sender the index chooses.
    static QByteArray datagramStep(int senderIndex, const QByteArray& datagram);

    // Timer1 (while it runs), the download watchdog, and the firmware dialog's two timers
    // (while they run).
    void tick();
    void watchdogTick();
    void resendTick();
    void flashTick();
    // What the operator does meanwhile: a settings dialog opened, its OK, its closing; the log
    // window's stop and close, a new "Alarm Log".
    void operatorAction(int action);
    // One datagram from the sender the index chooses (one of Senders(), the first the controller).
    void receive(int senderIndex, const QByteArray& datagram);
    static int senderCount();

    // Every frame sent, in order: the seed writer answers them.
    const QList<QByteArray>& sentFrames() const { return sent; }

    // UdpHost
    void SendToController(const QByteArray& frame) override;
    QString controllerAddress() const override { return controller; }
    void traceSend(const QString& line) override;
    void traceReceive(const QString& line) override;
    void clearTraces() override;
    qsizetype traceCharacters() const override { return qMax(sendTrace, receiveTrace); }
    void setSchedulerInterval(int milliseconds) override;
    bool settingsDialogOpen() const override { return dialogOpen; }
    void StatusReply_Display(const QByteArray& reply) override;
    void ReFusing(const QByteArray& reply) override;
    void Log_Count(int records) override;
    bool Log_Receive(const QByteArray& reply) override;

    // HistoryDownload::Host
    HistoryView* historyView(int kind) override;
    void setSchedulerRunning(bool running) override { schedulerRunning = running; }

    // Time on the link passes only with the ticks.
    test::ManualLinkClock linkClock;
    udp::UdpMainState state;

private:
    void settingOk(int kind);
    void beginAlarmLog();
    void startUpdate(int choice);
    void checkRequest(const QByteArray& frame);

    FuzzNotifier boxes;
    const AlarmNameTable names = BuildAlarmNameTable();
    udp::UdpSenders senders{state, *this};
    udp::UdpScheduler scheduler{state, *this, senders};
    udp::UdpDispatcher dispatcher{state, *this};
    HistoryDownload history{{state.RectMode, state.HistoryIndex, state.HistoryTotal, state.HistoryActive,
                             state.HistoryAsked, state.AutoRequest},
                            {udp::rect_mode::Poll, udp::rect_mode::LogCount, udp::rect_mode::LogRecords},
                            names,
                            *this};
    udp::FirmwareUpdate firmware{*this};
    CheckedUpdate updateView;
    CheckedGrid grid;

    QString controller;
    bool dialogOpen = false;
    bool schedulerRunning = true;
    bool receiving = false;
    qsizetype sendTrace = 0;
    qsizetype receiveTrace = 0;
    QList<QByteArray> sent;
    int intervalMs = udp::interval::Poll;
    // Setting frames sent and not told with a success or failure box yet, by kind.
    std::array<int, udp::SettingKindCount> settingsUntold{};
};

} // namespace qvn::fuzz
