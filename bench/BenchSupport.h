#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

// What the benchmarks that run against controller-sim share: the simulator on one link, the CPU
// time and resident set of a process, and the counters every such run reports.
namespace qvn::udp {
class TMain_Form;
}

namespace qvn::bench {

enum class Link { Tcp, Serial, Udp };

// controller-sim on one link, until destroyed. Its run-time commands go through control().
class Simulator {
public:
    static constexpr const char* address = "127.0.0.160";

    explicit Simulator(Link link);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The pseudo-terminal's path for Link::Serial.
    QString ptyPath() const { return dir.filePath(QStringLiteral("ttyBench")); }
    // One command on its standard input; true when it answers "ok".
    bool control(const QString& line);

    quint16 port = 0; // the TCP or UDP port on address
    bool ok = false;

private:
    QTemporaryDir dir;
    QProcess process;
};

// A UDP port nobody uses on address right now.
quint16 FreeUdpPort(const QString& address);

double CpuSeconds(const rusage& usage);
// User + system time of this process so far.
double CpuSeconds();
// Peak resident set, from rusage (kB on Linux).
double PeakRssMb(const rusage& usage);

// One measured stretch of work done count times (requests, blocks).
struct Figures {
    int count = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    double peakRssMb = 0;
};

// The wall time, CPU time and peak resident set of a stretch of this process.
class Stopwatch {
public:
    void start();
    // count is the number of requests or blocks done in the stretch.
    Figures stop(int count) const;

private:
    double startCpu = 0;
    QElapsedTimer clock;
};

// Manual time and the counters: count under countName, then ms_per_<unit> (wall),
// cpu_ms_per_<unit>, core_percent (CPU over wall, % of one core) and peak_rss_MB.
void Report(benchmark::State& bench, const Figures& figures, const char* countName, const char* unit);

// The UDP console's main window as the operator connects it: logged in, the controller at
// address, the PC's own address chosen as address, "통신연결". False when the socket is not bound.
bool ConnectUdpConsole(udp::TMain_Form& form, const QString& address);

} // namespace qvn::bench
