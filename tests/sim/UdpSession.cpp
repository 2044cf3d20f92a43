/*
 * Starts a simulator whose UDP side listens on a loopback address chosen by host, reads back the
 * port it reports, then binds the console's socket to the same address to trade datagrams with it.
 * start must succeed before send, nextDatagram or exchange, since they rely on the reported port.
 */
#include "UdpSession.h"

#include <QNetworkDatagram>
#include <QRegularExpression>
#include <QTest>

namespace sim::test {

UdpSession::UdpSession(int host) : m_host(host) {}

QHostAddress UdpSession::address() const {
    // Host 5, for example, gives 127.0.0.5.
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(m_host));
}

::testing::AssertionResult UdpSession::start(const QStringList& extraArguments, int extraLinkCount) {
    if (!m_dir.isValid())
        return ::testing::AssertionFailure() << "no temporary directory";
    // Port 0 lets the simulator pick its own port, which it then prints.
    const QStringList arguments{QStringLiteral("--udp"), address().toString() + QStringLiteral(":0"),
                                QStringLiteral("--log"), m_dir.filePath(QStringLiteral("traffic.log"))};
    // The process must print one line per extra link plus one for the UDP side.
    if (::testing::AssertionResult started = m_process.start(arguments + extraArguments, extraLinkCount + 1);
        !started)
        return started;

    // value() gives an empty string when the line is missing, and that fails the match below.
    const QString line = m_process.outputLines().value(extraLinkCount);
    const QRegularExpression reported(
        QStringLiteral("^UDP on %1:(\\d+)$").arg(QRegularExpression::escape(address().toString())));
    const QRegularExpressionMatch match = reported.match(line);
    // A reported port of 0 is refused as well.
    if (!match.hasMatch() || match.captured(1).toUInt() == 0)
        return ::testing::AssertionFailure() << "the UDP side reported \"" << line.toStdString() << "\"";
    m_simPort = quint16(match.captured(1).toUInt());

    // Port 0 lets the system pick a free port for the console end.
    if (!m_socket.bind(address(), 0))
        return ::testing::AssertionFailure() << "cannot bind " << address().toString().toStdString() << ": "
                                             << m_socket.errorString().toStdString();
    return ::testing::AssertionSuccess();
}

void UdpSession::send(const QByteArray& datagram) {
    m_socket.writeDatagram(datagram, address(), m_simPort);
}

::testing::AssertionResult UdpSession::nextDatagram(QByteArray* datagram) {
    if (!QTest::qWaitFor([&] { return m_socket.hasPendingDatagrams(); }, SimProcess::WaitMs))
        return ::testing::AssertionFailure() << "no datagram from the simulator";
    const QNetworkDatagram received = m_socket.receiveDatagram();
    // A datagram from any other sender is taken off the socket and fails the call; it is not
    // skipped.
    if (received.senderAddress() != address() || received.senderPort() != m_simPort)
        return ::testing::AssertionFailure()
               << "a datagram from " << received.senderAddress().toString().toStdString() << ":"
               << received.senderPort();
    *datagram = received.data();
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult UdpSession::exchange(const QByteArray& request, QByteArray* reply) {
    send(request);
    return nextDatagram(reply);
}

} // namespace sim::test
