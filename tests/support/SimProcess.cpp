/*
 * Runs the simulator as a child process and turns its standard output into lines. Startup waits
 * until the expected link lines have arrived, then marks them taken, so nextOutputLine returns
 * only later lines. Every wait is bounded by WaitMs and ends early once its condition holds.
 * Standard error is gathered on demand for failure messages. The destructor stops a still-running
 * simulator.
 */
#include "SimProcess.h"

#include <QTcpServer>
#include <QUdpSocket>

#include <QTest>
#include <unistd.h>

namespace qvn::test {

// Port 0 lets the system pick a free port. The probe closes on return, freeing the port, but
// another process may bind it before the simulator does. Returns 0 when listen fails.
quint16 FreePort(const QHostAddress& address) {
    QTcpServer probe;
    if (!probe.listen(address, 0))
        return 0;
    return probe.serverPort();
}

quint16 FreeUdpPort(const QHostAddress& address) {
    QUdpSocket probe;
    if (!probe.bind(address, 0))
        return 0;
    return probe.localPort();
}

namespace {
// The environment variable overrides the path compiled in as QVN_SIM_BINARY_BUILT.
QString SimBinary() {
    return qEnvironmentVariable("QVN_SIM_BINARY", QStringLiteral(QVN_SIM_BINARY_BUILT));
}
} // namespace

// Asks it to stop with terminate first, and kills it only if it has not ended within WaitMs.
SimProcess::~SimProcess() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(WaitMs)) {
        m_process.kill();
        m_process.waitForFinished(WaitMs);
    }
}

::testing::AssertionResult SimProcess::start(const QStringList& arguments, int outputLines) {
    // Connected before start, so no output is missed. Lines arrive while qWaitFor runs the event
    // loop.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { collectOutput(); });
    m_process.start(SimBinary(), arguments);
    if (!m_process.waitForStarted(WaitMs))
        return ::testing::AssertionFailure() << "cannot start " << SimBinary().toStdString();
    // The wait also ends when the process stops running. The count is then checked again, so a
    // simulator that exits early after printing too few lines fails and its stderr is shown.
    if (!QTest::qWaitFor(
            [&] { return m_lines.size() >= outputLines || m_process.state() != QProcess::Running; },
            WaitMs) ||
        m_lines.size() < outputLines)
        return ::testing::AssertionFailure()
               << "the simulator did not report its links; stderr: " << errorText().toStdString();
    // Any lines beyond outputLines stay untaken for nextOutputLine.
    m_taken = outputLines;
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SimProcess::startTcp(const QHostAddress& address, const QStringList& more) {
    m_tcpPort = FreePort(address);
    if (m_tcpPort == 0)
        return ::testing::AssertionFailure() << "no free port at " << address.toString().toStdString();
    return start(QStringList{QStringLiteral("--tcp"), QStringLiteral("%1:%2").arg(address.toString()).arg(m_tcpPort)} +
                     more,
                 1);
}

::testing::AssertionResult SimProcess::runToEnd(const QStringList& arguments) {
    // No readyRead connection here; output is read once, after the process has ended.
    m_process.start(SimBinary(), arguments);
    if (!m_process.waitForFinished(WaitMs))
        return ::testing::AssertionFailure() << "the simulator did not end";
    // Only complete lines are kept; a final line without a newline stays in m_partialLine.
    collectOutput();
    return ::testing::AssertionSuccess();
}

void SimProcess::withInputClosed() {
    // The modifier runs in the child before exec, so the simulator starts with its standard input
    // descriptor closed.
    m_process.setChildProcessModifier([] { ::close(STDIN_FILENO); });
}

::testing::AssertionResult SimProcess::endsCleanly() {
    // A process that has already ended is not waited on.
    if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(WaitMs))
        return ::testing::AssertionFailure() << "the simulator is still running";
    if (m_process.exitStatus() != QProcess::NormalExit || m_process.exitCode() != 0)
        return ::testing::AssertionFailure() << "the simulator ended with code " << m_process.exitCode()
                                             << "; stderr: " << errorText().toStdString();
    return ::testing::AssertionSuccess();
}

void SimProcess::sendControl(const QString& line) {
    // Adds the newline that ends the control line.
    m_process.write((line + QLatin1Char('\n')).toLocal8Bit());
}

::testing::AssertionResult SimProcess::nextOutputLine(QString* line) {
    // Lines reach m_lines through collectOutput while qWaitFor runs the event loop.
    if (!QTest::qWaitFor([&] { return m_lines.size() > m_taken; }, WaitMs))
        return ::testing::AssertionFailure() << "no output line from the simulator";
    *line = m_lines.at(m_taken++);
    return ::testing::AssertionSuccess();
}

QString SimProcess::errorText() {
    // Accumulates across calls, because readAllStandardError drains what it returns.
    m_errorOutput += m_process.readAllStandardError();
    return QString::fromLocal8Bit(m_errorOutput);
}

// Splits on '\n' and carries any unfinished line over. For example, the chunks "ab\nc" and then
// "d\n" yield "ab" and then "cd".
void SimProcess::collectOutput() {
    m_partialLine += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_partialLine.indexOf('\n')) >= 0) {
        m_lines << QString::fromLocal8Bit(m_partialLine.left(end));
        m_partialLine.remove(0, end + 1);
    }
}

} // namespace qvn::test
