/*
 * Starts one simulator process for an end-to-end test and connects a client to each link the test
 * asks for. start first builds the command line. For that it needs the serial name from portPath
 * and, for TCP, a port FreePort finds free on the session's own loopback address. It then starts
 * the process, and only after that opens the clients, which need a simulator already listening.
 * address, portPath and logPath all come from m_host and the temporary directory, so two sessions
 * with different hosts share none of them.
 */
#include "SimSession.h"

#include <QFile>
#include <QTcpServer>

namespace sim::test {

SimSession::SimSession(int host) : m_host(host) {}

QHostAddress SimSession::address() const {
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(m_host));
}

QString SimSession::portPath() const {
    return m_dir.filePath(QStringLiteral("ttySIM%1").arg(m_host));
}

QString SimSession::logPath() const {
    return m_dir.filePath(QStringLiteral("traffic.log"));
}

// Reads the whole file as Latin-1. SkipEmptyParts drops the empty piece after the final newline,
// so a file of two lines gives two entries.
QStringList TrafficLogLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList SimSession::logLines() const {
    return TrafficLogLines(logPath());
}

::testing::AssertionResult SimSession::start(std::initializer_list<LinkKind> kinds,
                                             const QStringList& extraArguments) {
    if (!m_dir.isValid())
        return ::testing::AssertionFailure() << "no temporary directory";
    QStringList arguments;
    for (LinkKind kind : kinds) {
        if (kind == LinkKind::Rtu) {
            arguments << QStringLiteral("--rtu") << portPath();
        } else {
            // A port of 0 means none was found, and start ends before the process is run.
            m_tcpPort = FreePort(address());
            if (m_tcpPort == 0)
                return ::testing::AssertionFailure()
                       << "no free port on " << address().toString().toStdString();
            arguments << QStringLiteral("--tcp")
                      << QStringLiteral("%1:%2").arg(address().toString()).arg(m_tcpPort);
        }
    }
    // The process's own failure is returned unchanged. The clients are opened only once the
    // simulator has started.
    if (::testing::AssertionResult started = m_process.start(arguments + extraArguments, int(kinds.size()));
        !started)
        return started;
    for (LinkKind kind : kinds) {
        ClientLink* client = nullptr;
        if (kind == LinkKind::Rtu)
            client = (m_rtu = std::make_unique<RtuClientLink>(portPath())).get();
        else
            client = (m_tcp = std::make_unique<TcpClientLink>(address(), m_tcpPort)).get();
        if (::testing::AssertionResult opened = client->open(); !opened)
            return opened;
    }
    return ::testing::AssertionSuccess();
}

// Valid only for a kind that a successful start opened; for any other kind the pointer is still
// empty.
ClientLink& SimSession::link(LinkKind kind) {
    if (kind == LinkKind::Rtu)
        return *m_rtu;
    return *m_tcp;
}

} // namespace sim::test
