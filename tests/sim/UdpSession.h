#pragma once

#include "SimSession.h"

#include <QHostAddress>
#include <QTemporaryDir>
#include <QUdpSocket>

namespace sim::test {

// One end-to-end test's simulator with its UDP side on 127.0.0.host (a port the simulator picks
// and reports), a traffic log, and the console's end: a socket bound to the same address.
class UdpSession {
public:
    explicit UdpSession(int host);

    // extraArguments may open other links as well; they report first, in extraLinkCount lines, and
    // the UDP side last.
    ::testing::AssertionResult start(const QStringList& extraArguments = {}, int extraLinkCount = 0);

    void send(const QByteArray& datagram);
    // The next datagram that arrives at the console's socket.
    ::testing::AssertionResult nextDatagram(QByteArray* datagram);
    ::testing::AssertionResult exchange(const QByteArray& request, QByteArray* reply);

    SimProcess& process() { return m_process; }
    QHostAddress address() const;
    QStringList logLines() const { return TrafficLogLines(m_dir.filePath(QStringLiteral("traffic.log"))); }

private:
    int m_host;
    quint16 m_simPort = 0;
    QTemporaryDir m_dir;
    SimProcess m_process;
    QUdpSocket m_socket;
};

} // namespace sim::test
