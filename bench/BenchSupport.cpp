/*
 * Starts controller-sim as a child process on a free TCP port, a free UDP port or a
 * pseudo-terminal, and sends it run-time commands over its standard input. Stopwatch records CPU
 * seconds at start, then reads getrusage once at stop, so CPU time and peak RSS come from one
 * sample. Report turns those Figures into benchmark counters per request or block.
 * ConnectUdpConsole drives the UDP console's main window through the operator's login and connect
 * steps.
 */
#include "BenchSupport.h"

#include "udpconsole/forms/main/Main.h"

#include <QComboBox>
#include <QHostAddress>
#include <QLineEdit>
#include <QTcpServer>
#include <QUdpSocket>

namespace qvn::bench {

namespace {
constexpr int WaitMs = 5000;
} // namespace

Simulator::Simulator(Link link) {
    QStringList arguments;
    switch (link) {
    case Link::Tcp: {
        QTcpServer probe;
        // Listening on port 0 lets the system pick a free port; the probe closes before the
        // simulator starts so the simulator can bind it.
        probe.listen(QHostAddress(QString::fromLatin1(address)), 0);
        port = probe.serverPort();
        probe.close();
        arguments = {QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(address).arg(port)};
        break;
    }
    case Link::Udp:
        port = FreeUdpPort(QString::fromLatin1(address));
        arguments = {QStringLiteral("--udp"), QStringLiteral("%1:%2").arg(address).arg(port)};
        break;
    case Link::Serial:
        arguments = {QStringLiteral("--rtu"), ptyPath()};
        break;
    }
    process.start(QStringLiteral(QVN_SIM_BINARY), arguments);
    // It prints one line per link once the link is open.
    ok = process.waitForStarted(WaitMs) && process.waitForReadyRead(WaitMs);
    // The startup lines are dropped, so control() reads only the answer to its own command.
    process.readAllStandardOutput();
}

Simulator::~Simulator() {
    process.terminate();
    if (!process.waitForFinished(WaitMs))
        process.kill();
}

bool Simulator::control(const QString& line) {
    process.write((line + QLatin1Char('\n')).toLocal8Bit());
    // Waits in 5-second steps until a whole line is in; false if one wait passes with nothing.
    while (!process.canReadLine())
        if (!process.waitForReadyRead(WaitMs))
            return false;
    return process.readLine().trimmed() == "ok";
}

quint16 FreeUdpPort(const QString& address) {
    QUdpSocket probe;
    // 0 when binding fails; the port is released once probe is destroyed.
    if (!probe.bind(QHostAddress(address), 0))
        return 0;
    return probe.localPort();
}

double CpuSeconds(const rusage& usage) {
    // Seconds and microseconds are summed separately: user 1 s 700000 µs plus system 0 s 500000 µs
    // gives 1 + 1.2 = 2.2 s.
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuSeconds(usage);
}

double PeakRssMb(const rusage& usage) {
    return double(usage.ru_maxrss) / 1024.0;
}

void Stopwatch::start() {
    startCpu = CpuSeconds();
    clock.start();
}

Figures Stopwatch::stop(int count) const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {count, double(clock.nsecsElapsed()) / 1e9, CpuSeconds(usage) - startCpu, PeakRssMb(usage)};
}

bool ConnectUdpConsole(udp::TMain_Form& form, const QString& address) {
    form.show();
    form.LogIn_Pass();
    form.edtHostIP->setText(address);
    form.IP_ReadClick();
    form.CBoxLAdressen->addItem(address);
    // Selects the entry just added, the last one.
    form.CBoxLAdressen->setCurrentIndex(form.CBoxLAdressen->count() - 1);
    form.CBoxLAdressenChange();
    form.btnConnectClick();
    return form.IdUDPServer1.isBound();
}

void Report(benchmark::State& bench, const Figures& figures, const char* countName, const char* unit) {
    bench.SetIterationTime(figures.wallSeconds);
    // A zero count divides by 1, so the per-unit figures then equal the totals.
    const double n = figures.count > 0 ? figures.count : 1;
    bench.counters[countName] = figures.count;
    bench.counters[std::string("ms_per_") + unit] = figures.wallSeconds * 1e3 / n;
    bench.counters[std::string("cpu_ms_per_") + unit] = figures.cpuSeconds * 1e3 / n;
    bench.counters["core_percent"] =
        figures.wallSeconds > 0 ? figures.cpuSeconds * 100 / figures.wallSeconds : 0;
    bench.counters["peak_rss_MB"] = figures.peakRssMb;
}

} // namespace qvn::bench
