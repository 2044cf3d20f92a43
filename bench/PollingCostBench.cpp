// What steady polling costs: the console's main window, shown (offscreen unless QT_QPA_PLATFORM
// names another platform) and connected through its own connection dialog, polls controller-sim on TCP and on
// the pseudo-terminal for a fixed number of requests at the program's own cadence; mbpoll, Debian's
// command-line Modbus master, reads the same simulator at the same cadence next to it. The UDP
// console's main window, logged in and connected, polls the simulator's UDP side the same way,
// next to a minimal UDP poller of our own in this process.
//
// Counters of each run:
//   requests          requests in the measured stretch (after the connect sequence and five polls)
//   ms_per_request    wall time per request: the cadence
//   cpu_ms_per_request user + system CPU time per request of the polling process
//   core_percent      CPU time over wall time, in % of one core
//   peak_rss_MB       peak resident set of the polling process
// The consoles' process also holds the benchmark runner; its RSS is what the window costs on
// top of a Qt Widgets process. QVN_BENCH_REQUESTS changes the number of requests (20).
#include "BenchSupport.h"
#include "console/forms/dialogs/Port.h"
#include "console/forms/main/Main.h"
#include "console/platform/ComPort.h"
#include "console/platform/TcpClient.h"
#include "shared/platform/ConsoleTrace.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/forms/main/FormVariables.h"
#include "udpconsole/forms/main/Main.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QUdpSocket>

#include <benchmark/benchmark.h>

#include <csignal>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace qvn {
namespace {

using bench::CpuSeconds;
using bench::Figures;
using bench::Link;
using bench::Simulator;

int requestCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QVN_BENCH_REQUESTS", &ok);
    return ok && count > 0 ? count : 20;
}

// The peak resident set of a running process, from /proc. A spawned child's ru_maxrss starts at
// its parent's, which it shared until exec.
double vmHwmMb(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

void report(benchmark::State& bench, const Figures& figures) {
    bench::Report(bench, figures, "requests", "request");
}

// The console's own links, counting the requests they write.
template <typename Base> class CountingLink : public Base {
public:
    explicit CountingLink(std::function<void()> onRequest) : onRequest(std::move(onRequest)) {}
    qint64 write(const QByteArray& bytes) override {
        const qint64 written = Base::write(bytes);
        onRequest();
        return written;
    }

private:
    std::function<void()> onRequest;
};

// Counts the requests of one run: the first warmUp are not measured; the clock and the CPU time
// start at the next one and stop `requests` requests later, when done runs.
class Stretch {
public:
    Stretch(int warmUp, int requests, std::function<void()> done)
        : counted(-warmUp - 1), requests(requests), done(std::move(done)) {}

    // One request went out. lastWarmUp runs at the last request before the measured stretch.
    void request(const std::function<void()>& lastWarmUp = {}) {
        if (counted < 0) {
            if (++counted == -1 && lastWarmUp)
                lastWarmUp();
            if (counted == 0)
                watch.start();
            return;
        }
        if (++counted == requests) {
            figures = watch.stop(requests);
            done();
        }
    }

    Figures figures;

private:
    int counted; // below 0 until the measured stretch begins
    int requests;
    std::function<void()> done;
    bench::Stopwatch watch;
};

// The first polls show the page and build the alarm trees (Timer3, 2 s): not steady yet.
constexpr int WarmUpPolls = 5;

// The main window connects through its connection dialog, runs its connect sequence, and is
// measured over the next requests of steady polling.
Figures pollWithConsole(Link link, Simulator& sim, int requests, int tab) {
    QEventLoop loop;
    TMain_Form* window = nullptr;
    Stretch stretch(WarmUpPolls, requests, [&] { loop.quit(); });
    const auto onRequest = [&] {
        if (!window || window->state.RectMode != rect_mode::Poll)
            return;
        // The operator's page, drawn before measuring.
        stretch.request([&] { window->PageControl1->setCurrentIndex(tab); });
    };

    TMain_Form::Links links;
    links.serial = std::make_unique<CountingLink<ComPort>>(onRequest);
    links.tcp = std::make_unique<CountingLink<TcpClient>>(onRequest);
    TMain_Form form(std::move(links));
    // The trace lines would cost the terminal's time, not the window's.
    SetTraceSink([](const QByteArray&) {});
    window = &form;
    form.show();

    {
        TfrmComPort dialog(form);
        dialog.show();
        if (link == Link::Tcp) {
            dialog.TCP->click();
            dialog.edtHostIP->setText(QString::fromLatin1(Simulator::address));
            dialog.tcpPort = sim.port;
        } else {
            qputenv("QVN_SERIAL_PORTS", sim.ptyPath().toLocal8Bit());
            dialog.Serial->click(); // lists the ports and opens the first one
            // The operator picks the simulator's port from the list.
            const int index = dialog.PortSelect->findText(sim.ptyPath());
            if (index < 0)
                return {};
            dialog.PortSelect->setCurrentIndex(index);
            emit dialog.PortSelect->activated(index);
        }
        dialog.BitBtn1->click();
    }

    // The connect sequence takes a few seconds; a request takes under one.
    QTimer::singleShot(30000 + requests * 2000, &loop, &QEventLoop::quit);
    loop.exec();
    form.close();
    SetTraceSink({});
    return stretch.figures;
}

// mbpoll reads the status block from the simulator every cadenceMs until it has sent the
// requests; its own CPU time and peak RSS come from wait4.
Figures pollWithMbpoll(Link link, Simulator& sim, int requests, int cadenceMs) {
    QStringList arguments{QStringLiteral("-a"), QStringLiteral("1"),       QStringLiteral("-t"),
                          QStringLiteral("3"),  QStringLiteral("-0"),      QStringLiteral("-r"),
                          QStringLiteral("1"),  QStringLiteral("-c"),      QStringLiteral("125"),
                          QStringLiteral("-l"), QString::number(cadenceMs)};
    if (link == Link::Tcp)
        arguments << QStringLiteral("-m") << QStringLiteral("tcp") << QStringLiteral("-p")
                  << QString::number(sim.port) << QString::fromLatin1(Simulator::address);
    else
        arguments << QStringLiteral("-m") << QStringLiteral("rtu") << QStringLiteral("-b")
                  << QStringLiteral("115200") << QStringLiteral("-P") << QStringLiteral("none")
                  << sim.ptyPath();

    std::vector<QByteArray> storage{QByteArrayLiteral("mbpoll")};
    for (const QString& argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& argument : storage)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int output[2];
    if (pipe(output) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "mbpoll", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return {};
    }

    // Each poll prints one "-- Polling slave" line before its values. The first starts the
    // clock; the one after the last measured request stops mbpoll.
    QElapsedTimer clock;
    double peakRss = 0;
    int polls = 0;
    QByteArray seen;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(output[0], buffer, sizeof buffer);
        if (n <= 0)
            break;
        seen.append(buffer, n);
        int at = 0;
        while ((at = int(seen.indexOf("-- Polling slave"))) >= 0) {
            seen.remove(0, at + 1);
            if (++polls == 1)
                clock.start();
        }
        if (polls > requests) {
            peakRss = vmHwmMb(pid);
            kill(pid, SIGINT);
            break;
        }
        if (seen.size() > 64)
            seen = seen.right(64);
    }
    close(output[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    Figures figures;
    if (polls > requests) {
        figures.count = requests;
        figures.wallSeconds = double(clock.nsecsElapsed()) / 1e9;
    }
    // The whole run of mbpoll, its start included: it cannot be read in parts.
    figures.cpuSeconds = CpuSeconds(usage);
    figures.peakRssMb = peakRss;
    return figures;
}

// The cadence mbpoll and the minimal UDP poller keep: the console's, measured in the run before
// it (a first guess when they run alone).
int consoleCadenceMs[3] = {900, 200, 500};

// The UDP console's main window, counting the status requests it sends.
class CountingUdpMain : public udp::TMain_Form {
public:
    CountingUdpMain(udp::UdpPorts ports, std::function<void()> onRequest)
        : udp::TMain_Form(ports), onRequest(std::move(onRequest)) {}
    void SendToController(const QByteArray& frame) override {
        udp::TMain_Form::SendToController(frame);
        if (udp::ReplyCode(frame) == udp::code::CmdStatus)
            onRequest();
    }

private:
    std::function<void()> onRequest;
};

// The UDP console's main window, logged in and connected as the operator connects it, polls the
// simulator at its own cadence (500 ms); measured over the requests after five polls.
Figures pollWithUdpConsole(Simulator& sim, int requests) {
    QEventLoop loop;
    Stretch stretch(WarmUpPolls, requests, [&] { loop.quit(); });
    const QString address = QString::fromLatin1(Simulator::address);
    CountingUdpMain form(udp::UdpPorts{bench::FreeUdpPort(address), sim.port}, [&] { stretch.request(); });
    udp::Forms().Main_Form = &form;
    SetTraceSink([](const QByteArray&) {});
    if (!bench::ConnectUdpConsole(form, address))
        return {};

    QTimer::singleShot(10000 + requests * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    form.close();
    SetTraceSink({});
    if (stretch.figures.count > 0)
        consoleCadenceMs[int(Link::Udp)] = int(stretch.figures.wallSeconds * 1e3 / requests + 0.5);
    return stretch.figures;
}

// A minimal UDP poller of our own: the same status request at the console's cadence from a bound
// socket, each reply read and dropped.
Figures pollWithMinimalUdp(Simulator& sim, int requests) {
    QEventLoop loop;
    Stretch stretch(WarmUpPolls, requests, [&] { loop.quit(); });
    const QHostAddress address(QString::fromLatin1(Simulator::address));
    QUdpSocket socket;
    if (!socket.bind(address, 0))
        return {};
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        while (socket.hasPendingDatagrams())
            socket.receiveDatagram();
    });
    int frameSeq = 0;
    QTimer timer;
    timer.setInterval(consoleCadenceMs[int(Link::Udp)]);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        socket.writeDatagram(udp::StatusRequestFrame(frameSeq), address, sim.port);
        frameSeq = udp::NextFrameSeq(frameSeq);
        stretch.request();
    });
    timer.start();
    QTimer::singleShot(10000 + requests * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return stretch.figures;
}

// The main window's pages: the status page with the power-flow picture, and the data log.
constexpr int InformationTab = 0;
constexpr int LogTab = 2;

void BM_ConsolePolling(benchmark::State& bench, Link link, int tab) {
    for (auto _ : bench) {
        Simulator sim(link);
        if (!sim.ok) {
            bench.SkipWithError("controller-sim did not start");
            break;
        }
        const Figures figures = pollWithConsole(link, sim, requestCount(), tab);
        if (figures.count == 0) {
            bench.SkipWithError("polling did not begin");
            break;
        }
        consoleCadenceMs[int(link)] = int(figures.wallSeconds * 1e3 / figures.count + 0.5);
        report(bench, figures);
    }
}

void BM_MbpollPolling(benchmark::State& bench, Link link) {
    for (auto _ : bench) {
        Simulator sim(link);
        if (!sim.ok) {
            bench.SkipWithError("controller-sim did not start");
            break;
        }
        const Figures figures = pollWithMbpoll(link, sim, requestCount(), consoleCadenceMs[int(link)]);
        if (figures.count == 0) {
            bench.SkipWithError("mbpoll did not poll (is it installed?)");
            break;
        }
        report(bench, figures);
    }
}

void BM_UdpPolling(benchmark::State& bench, Figures (*poll)(Simulator&, int)) {
    for (auto _ : bench) {
        Simulator sim(Link::Udp);
        if (!sim.ok) {
            bench.SkipWithError("controller-sim did not start");
            break;
        }
        const Figures figures = poll(sim, requestCount());
        if (figures.count == 0) {
            bench.SkipWithError("polling did not begin");
            break;
        }
        report(bench, figures);
    }
}

BENCHMARK_CAPTURE(BM_ConsolePolling, Tcp, Link::Tcp, InformationTab)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MbpollPolling, Tcp, Link::Tcp)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConsolePolling, Serial, Link::Serial, InformationTab)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The operator on the log page: the power-flow picture is out of view.
BENCHMARK_CAPTURE(BM_ConsolePolling, TcpLogPage, Link::Tcp, LogTab)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MbpollPolling, Serial, Link::Serial)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The UDP console on its status page, and a minimal poller of our own at its cadence.
BENCHMARK_CAPTURE(BM_UdpPolling, Console, &pollWithUdpConsole)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UdpPolling, Minimal, &pollWithMinimalUdp)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qvn
