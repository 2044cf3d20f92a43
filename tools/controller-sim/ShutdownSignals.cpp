/*
 * Installs handlers for SIGINT and SIGTERM that write one byte to a non-blocking pipe. A socket
 * notifier on the read end calls drainPipe in the event loop, and drainPipe empties the pipe and
 * emits shutdownRequested.
 */
#include "ShutdownSignals.h"

#include <QSocketNotifier>
#include <QString>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace sim {

namespace {

int g_pipe[2] = {-1, -1};

void OnSignal(int) {
    // write can change errno, and the interrupted code may be about to read it.
    const int savedErrno = errno;
    const char byte = 1;
    // The write end is non-blocking, so a full pipe makes write fail instead of stalling the
    // handler; a byte already waiting still wakes the notifier.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = savedErrno;
}

} // namespace

ShutdownSignals::ShutdownSignals(QObject* parent) : QObject(parent) {}

ShutdownSignals::~ShutdownSignals() {
    // m_notifier is set only after pipe2 succeeded, so only an installed object owns the pipe and
    // the handlers.
    if (!m_notifier)
        return;
    // The default handlers go back before the pipe closes, so OnSignal is no longer called once
    // the descriptors are closed.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    delete m_notifier;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

bool ShutdownSignals::install(QString* error) {
    if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        *error = QStringLiteral("cannot create the signal pipe: %1")
                     .arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShutdownSignals::drainPipe);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return true;
}

void ShutdownSignals::drainPipe() {
    char buffer[16];
    // Reads until the non-blocking pipe is empty, so several signals that arrived together emit
    // one shutdownRequested.
    while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
    }
    emit shutdownRequested();
}

} // namespace sim
