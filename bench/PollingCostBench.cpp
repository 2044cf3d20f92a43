// What steady polling costs: the console's main window, shown (offscreen unless QT_QPA_PLATFORM
// names another platform) and connected through its own connection dialog, polls controller-sim on TCP and on
// the pseudo-terminal for a fixed number of requests at the program's own cadence; mbpoll, Debian's
// command-line Modbus master, reads the same simulator at the same cadence next to it.
//
// Counters of each run:
//   requests          requests in the measured stretch (after the connect sequence and five polls)
//   ms_per_request    wall time per request: the cadence
//   cpu_ms_per_request user + system CPU time per request of the polling process
//   core_percent      CPU time over wall time, in % of one core
//   peak_rss_MB       peak resident set of the polling process
// The console's process also holds the benchmark runner; its RSS is what the window costs on
// top of a Qt Widgets process. QVN_BENCH_REQUESTS changes the number of requests (20).
#include "console/forms/main/Main.h"
#include "console/forms/dialogs/Port.h"
#include "console/platform/ComPort.h"
#include "console/platform/TcpClient.h"
#include "shared/platform/ConsoleTrace.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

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

enum class Link { Tcp, Serial };

int requestCount() {
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QVN_BENCH_REQUESTS", &ok);
    return ok && count > 0 ? count : 20;
}

double cpuSeconds(const rusage& usage) {
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double peakRssMb(const rusage& usage) {
    return double(usage.ru_maxrss) / 1024.0; // kB on Linux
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

struct Figures {
    int requests = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakRssMb = 0;
};

void report(benchmark::State& bench, const Figures& figures) {
    bench.SetIterationTime(figures.wallSeconds);
    const double n = figures.requests > 0 ? figures.requests : 1;
    bench.counters["requests"] = figures.requests;
    bench.counters["ms_per_request"] = figures.wallSeconds * 1e3 / n;
    bench.counters["cpu_ms_per_request"] = figures.cpuSeconds * 1e3 / n;
    bench.counters["core_percent"] =
        figures.wallSeconds > 0 ? figures.cpuSeconds * 100 / figures.wallSeconds : 0;
    bench.counters["peak_rss_MB"] = figures.peakRssMb;
}

// controller-sim on one link, until destroyed.
class Simulator {
public:
    explicit Simulator(Link link) {
        QStringList arguments;
        if (link == Link::Tcp) {
            QTcpServer probe;
            probe.listen(QHostAddress(address), 0);
            port = probe.serverPort();
            probe.close();
            arguments = {QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(address).arg(port)};
        } else {
            arguments = {QStringLiteral("--rtu"), ptyPath()};
        }
        process.start(QStringLiteral(QVN_SIM_BINARY), arguments);
        // It prints one line per link once the link is open.
        ok = process.waitForStarted(5000) && process.waitForReadyRead(5000);
    }
    ~Simulator() {
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
    }

    QString ptyPath() const { return dir.filePath(QStringLiteral("ttyBench")); }

    static constexpr const char* address = "127.0.0.160";
    quint16 port = 0;
    bool ok = false;

private:
    QTemporaryDir dir;
    QProcess process;
};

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

// The main window connects through its connection dialog, runs its connect sequence, and is
// measured over the next requests of steady polling.
Figures pollWithConsole(Link link, Simulator& sim, int requests, int tab) {
    Figures figures;
    QEventLoop loop;
    TMain_Form* window = nullptr;
    // The first polls show the page and build the alarm trees (Timer3, 2 s): not steady yet.
    constexpr int WarmUpPolls = 5;
    int counted = -WarmUpPolls - 1; // below 0 until steady polling has begun
    rusage startUsage{};
    QElapsedTimer clock;
    const auto onRequest = [&] {
        if (!window || window->state.RectMode != rect_mode::Poll)
            return;
        if (counted < 0) {
            if (++counted == -1)
                window->PageControl1->setCurrentIndex(tab); // the operator's page, drawn before measuring
            if (counted < 0)
                return;
            getrusage(RUSAGE_SELF, &startUsage);
            clock.start();
            return;
        }
        if (++counted == requests) {
            rusage endUsage{};
            getrusage(RUSAGE_SELF, &endUsage);
            figures.wallSeconds = double(clock.nsecsElapsed()) / 1e9;
            figures.cpuSeconds = cpuSeconds(endUsage) - cpuSeconds(startUsage);
            figures.peakRssMb = peakRssMb(endUsage);
            figures.requests = requests;
            loop.quit();
        }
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
                return figures;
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
    return figures;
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
        figures.requests = requests;
        figures.wallSeconds = double(clock.nsecsElapsed()) / 1e9;
    }
    // The whole run of mbpoll, its start included: it cannot be read in parts.
    figures.cpuSeconds = cpuSeconds(usage);
    figures.peakRssMb = peakRss;
    return figures;
}

// The cadence mbpoll keeps: the console's, measured in the run before it (a first guess when
// mbpoll runs alone).
int consoleCadenceMs[2] = {900, 200};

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
        if (figures.requests == 0) {
            bench.SkipWithError("polling did not begin");
            break;
        }
        consoleCadenceMs[int(link)] = int(figures.wallSeconds * 1e3 / figures.requests + 0.5);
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
        if (figures.requests == 0) {
            bench.SkipWithError("mbpoll did not poll (is it installed?)");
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

} // namespace
} // namespace qvn
