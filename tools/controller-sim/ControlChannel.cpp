/*
 * Reads control lines from descriptor 0 through a socket notifier, hands each complete line to the
 * interpreter and prints its answer. Bytes gather in m_pending until a newline arrives. End of
 * input or a read error disables the notifier, and a quit answer becomes the quitRequested signal.
 */
#include "ControlChannel.h"

#include "ConsoleStreams.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {
constexpr int StdinFd = 0;

bool StdinReadable() {
    const int flags = fcntl(StdinFd, F_GETFL);
    // A closed descriptor makes fcntl return -1, and a write-only one cannot be read.
    return flags != -1 && (flags & O_ACCMODE) != O_WRONLY;
}
} // namespace

ControlChannel::ControlChannel(ControlInterpreter& interpreter, QObject* parent)
    : QObject(parent), m_interpreter(interpreter) {}

void ControlChannel::start() {
    if (!StdinReadable())
        return;
    m_notifier = new QSocketNotifier(StdinFd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ControlChannel::readInput);
}

void ControlChannel::readInput() {
    char buffer[1024];
    const ssize_t n = ::read(StdinFd, buffer, sizeof buffer);
    // Nothing is lost here: the next activation reads again.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (n <= 0) {
        // End of input: a last line without its newline still counts.
        if (!m_pending.isEmpty())
            executeLine(m_pending);
        m_pending.clear();
        // At end of file the descriptor stays readable, so the notifier has to be disabled or it
        // would keep firing.
        stop();
        return;
    }
    m_pending.append(buffer, int(n));
    qsizetype end;
    // A trailing carriage return stays in the line; the interpreter's whitespace simplification
    // drops it.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        executeLine(line);
    }
}

void ControlChannel::executeLine(const QByteArray& line) {
    const ControlAnswer answer = m_interpreter.execute(QString::fromLocal8Bit(line));
    PrintOut(answer.text);
    if (answer.quit)
        emit quitRequested();
}

void ControlChannel::stop() {
    if (m_notifier)
        m_notifier->setEnabled(false);
}

} // namespace sim
