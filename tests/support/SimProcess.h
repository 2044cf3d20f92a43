#pragma once

#include <QHostAddress>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

namespace qvn::test {

// A port nobody listens on at address right now (bound to port 0 and released again).
quint16 FreePort(const QHostAddress& address);
// A UDP port nobody uses at address right now.
quint16 FreeUdpPort(const QHostAddress& address);

// The built controller-sim (path from QVN_SIM_BINARY) running for one test. It is asked to stop
// (SIGTERM) when the test ends and killed if it does not.
class SimProcess {
public:
    // Upper bound for anything the simulator should do at once. Every wait ends as soon as the
    // simulator has done it; the bound is generous because a sanitized build on a loaded machine
    // takes seconds just to start.
    static constexpr int WaitMs = 30000;

    SimProcess() = default;
    ~SimProcess();
    SimProcess(const SimProcess&) = delete;
    SimProcess& operator=(const SimProcess&) = delete;

    // Starts it and waits until it has printed outputLines lines (one per link).
    ::testing::AssertionResult start(const QStringList& arguments, int outputLines);
    // Starts it with Modbus/TCP alone, on address at a port nobody uses (tcpPort()), with more
    // arguments after the link.
    ::testing::AssertionResult startTcp(const QHostAddress& address, const QStringList& more = {});
    quint16 tcpPort() const { return m_tcpPort; }
    // Runs it to its end (for command lines it refuses); exitCode and errorText tell the result.
    ::testing::AssertionResult runToEnd(const QStringList& arguments);

    // Starts it with no standard input at all (as a CI job does), instead of a pipe.
    void withInputFromNullDevice() { m_process.setStandardInputFile(QProcess::nullDevice()); }
    void withInputClosed();
    // Waits for it to end by itself and checks that it ended normally with exit code 0.
    ::testing::AssertionResult endsCleanly();

    // One control line on its standard input.
    void sendControl(const QString& line);
    // Waits for the next output line not taken yet and takes it.
    ::testing::AssertionResult nextOutputLine(QString* line);

    QStringList outputLines() const { return m_lines; }
    // Everything it wrote to standard error so far.
    QString errorText();
    QProcess& process() { return m_process; }

private:
    void collectOutput();

    QProcess m_process;
    QByteArray m_partialLine;
    QStringList m_lines;
    QByteArray m_errorOutput;
    int m_taken = 0;
    quint16 m_tcpPort = 0;
};

} // namespace qvn::test
