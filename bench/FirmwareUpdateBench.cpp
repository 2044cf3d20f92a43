// What a firmware update takes: a file of 300 KB (1,536 blocks) goes to controller-sim's UDP
// side through the UDP console's firmware dialog (the main window logged in and connected, the
// dialog shown, offscreen unless QT_QPA_PLATFORM names another platform), and, next to it,
// through a minimal client of our own that sends the same frames stop and wait from a blocking
// socket. Each run then checks that the image the simulator kept equals the file byte for byte.
//
// A run is timed from the start frame to the handling of the final frame's reply; the flash
// progress after it is the dialog's own five seconds and is not counted.
//
// Counters of each run:
//   blocks            block frames of the file
//   ms_per_block      wall time per block
//   cpu_ms_per_block  user + system CPU time per block of this process
//   core_percent      CPU time over wall time, in % of one core
//   peak_rss_MB       peak resident set of this process
// QVN_BENCH_FIRMWARE_BYTES changes the file's size (307,150 bytes).
#include "BenchSupport.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/PickedFirmware.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UpdateFrames.h"
#include "udpconsole/forms/dialogs/FirmwareUpdateDialog.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>

namespace qvn::udp {
namespace {

using bench::Figures;
using bench::Link;
using bench::Simulator;

constexpr int ResendMs = 1000;      // as the dialog's Timer2
constexpr int RunLimitMs = 300'000; // a run that takes longer has failed
constexpr int ResultAlreadyUpdating = 1;

QByteArray firmwareFile() {
    bool ok = false;
    const int size = qEnvironmentVariableIntValue("QVN_BENCH_FIRMWARE_BYTES", &ok);
    return test::ArbitraryBytes(ok && size > 0 ? size : 307'150); // any bytes will do
}

// The main window, telling the run each update reply it has handled.
class ObservedMain : public TMain_Form {
public:
    using TMain_Form::TMain_Form;
    void ReFusing(const QByteArray& reply) override {
        TMain_Form::ReFusing(reply);
        if (onReply)
            onReply();
    }
    std::function<void()> onReply;
};

// The operator's update: "파일 열기", "update", and the dialog closed once the final frame's
// reply is in.
Figures updateWithConsole(Simulator& sim, const QByteArray& file) {
    const QString address = QString::fromLatin1(Simulator::address);
    ObservedMain form(UdpPorts{bench::FreeUdpPort(address), sim.port});
    Forms().Main_Form = &form;
    // The trace lines would cost the terminal's time, not the window's.
    SetTraceSink([](const QByteArray&) {});
    const bool connected = bench::ConnectUdpConsole(form, address);
    test::PickedFirmware picked(file);
    form.firmwareFiles = &picked;

    Figures figures;
    bench::Stopwatch watch;
    bool running = false;
    form.onReply = [&] {
        // The final frame's reply ends the update: the session goes back to idle.
        if (!running || form.firmwareUpdate.state().UpdateStep != update_step::Idle)
            return;
        running = false;
        figures = watch.stop(FirmwareBlockTotal(file.size()));
        Forms().frmDownload->close();
    };
    QTimer::singleShot(0, &form, [&] {
        TfrmDownload* dialog = Forms().frmDownload;
        dialog->bbtnFileOpen->click();
        QCoreApplication::processEvents(); // the file drawn before the clock starts
        running = true;
        watch.start();
        dialog->bbtnDownload->click();
    });
    QTimer::singleShot(RunLimitMs, &form, [&] {
        if (running && Forms().frmDownload)
            Forms().frmDownload->close();
    });
    if (connected)
        form.bbtnDownloadClick();
    form.close();
    SetTraceSink({});
    return figures;
}

// A bare client: the same frames, each block sent again after a second without its reply and at
// once after a reply naming another block.
class MinimalClient {
public:
    MinimalClient(const Simulator& sim)
        : controller(QString::fromLatin1(Simulator::address)), port(sim.port) {
        bound = socket.bind(controller, 0);
    }

    bool update(const QByteArray& file) {
        if (!bound)
            return false;
        send(UpdateStartFrame(int(file.size() / FirmwareBlockSize)));
        const std::optional<Reply> standby = reply();
        if (!standby || standby->result != 0)
            return false;
        QByteArray pending = file;
        for (int blockNo = 1; !pending.isEmpty(); ++blockNo) {
            const QByteArray frame = UpdateBlockFrame(blockNo, CutNextBlock(pending).data);
            const QDeadlineTimer limit(RunLimitMs);
            for (;;) {
                if (limit.hasExpired())
                    return false;
                send(frame);
                const std::optional<Reply> answer = reply();
                if (answer && answer->result <= ResultAlreadyUpdating && answer->value == blockNo)
                    break;
            }
        }
        send(UpdateFinalFrame(update_action::CopyAndRestart, int(file.size() % FirmwareBlockSize)));
        const std::optional<Reply> report = reply();
        return report && report->result == 0 && report->value == update_action::CopyAndRestart;
    }

private:
    struct Reply {
        int result = 0;
        int value = 0;
    };

    void send(const QByteArray& frame) { socket.writeDatagram(frame, controller, port); }

    // The next update reply within a second.
    std::optional<Reply> reply() {
        const QDeadlineTimer deadline(ResendMs);
        while (socket.hasPendingDatagrams() || socket.waitForReadyRead(int(deadline.remainingTime()))) {
            const QByteArray datagram = socket.receiveDatagram().data();
            if (datagram.size() >= reply_length::UpdateAck && ReplyCode(datagram) == code::AckUpdate)
                return Reply{BytesToInt(datagram.mid(8), 2), BytesToInt(datagram.mid(10), 2)};
            if (deadline.hasExpired())
                break;
        }
        return std::nullopt;
    }

    QHostAddress controller;
    quint16 port;
    QUdpSocket socket;
    bool bound = false;
};

Figures updateWithMinimalClient(Simulator& sim, const QByteArray& file) {
    MinimalClient client(sim);
    bench::Stopwatch watch;
    watch.start();
    if (!client.update(file))
        return {};
    return watch.stop(FirmwareBlockTotal(file.size()));
}

// The image the simulator kept equals the file.
bool imageKept(Simulator& sim, const QByteArray& file) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    if (!sim.control(QStringLiteral("update-image ") + path))
        return false;
    QFile image(path);
    return image.open(QIODevice::ReadOnly) && image.readAll() == file;
}

void BM_FirmwareUpdate(benchmark::State& bench, Figures (*run)(Simulator&, const QByteArray&)) {
    const QByteArray file = firmwareFile();
    for (auto _ : bench) {
        Simulator sim(Link::Udp);
        if (!sim.ok) {
            bench.SkipWithError("controller-sim did not start");
            break;
        }
        const Figures figures = run(sim, file);
        if (figures.count == 0) {
            bench.SkipWithError("the update did not end");
            break;
        }
        if (!imageKept(sim, file)) {
            bench.SkipWithError("the image differs from the file");
            break;
        }
        bench::Report(bench, figures, "blocks", "block");
    }
}

BENCHMARK_CAPTURE(BM_FirmwareUpdate, Console, &updateWithConsole)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirmwareUpdate, MinimalClient, &updateWithMinimalClient)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qvn::udp
