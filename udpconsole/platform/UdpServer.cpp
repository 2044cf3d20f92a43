#include "UdpServer.h"

#include "udpconsole/core/UdpAddress.h"

#include <QNetworkDatagram>

#include <optional>

namespace qvn::udp {

namespace {
std::optional<QHostAddress> Ipv4Address(const QString& text) {
    const std::optional<quint32> value = ParseIPv4(text);
    if (!value)
        return std::nullopt;
    return QHostAddress(*value);
}
} // namespace

UdpServer::UdpServer(QObject* parent) : QObject(parent) {
    connect(&socket, &QUdpSocket::readyRead, this, &UdpServer::drain);
}

bool UdpServer::bindTo(const QString& address, quint16 port) {
    close();
    std::optional<QHostAddress> local;
    if (address.trimmed().isEmpty())
        local = QHostAddress(QHostAddress::AnyIPv4);
    else
        local = Ipv4Address(address);
    if (!local) {
        lastError = QStringLiteral("not an IPv4 address: \"%1\"").arg(address);
        return false;
    }
    if (!socket.bind(*local, port, QAbstractSocket::DontShareAddress)) {
        lastError = socket.errorString();
        return false;
    }
    return true;
}

void UdpServer::close() {
    socket.close();
}

bool UdpServer::isBound() const {
    return socket.state() == QAbstractSocket::BoundState;
}

bool UdpServer::send(const QByteArray& frame, const QString& host, quint16 port) {
    if (!isBound()) {
        lastError = QStringLiteral("not connected");
        return false;
    }
    const std::optional<QHostAddress> destination = Ipv4Address(host);
    if (!destination) {
        lastError = QStringLiteral("not an IPv4 address: \"%1\"").arg(host);
        return false;
    }
    if (socket.writeDatagram(frame, *destination, port) != frame.size()) {
        lastError = socket.errorString();
        return false;
    }
    return true;
}

void UdpServer::drain() {
    // Only this readyRead slot reads. Reading re-arms the socket's notifier, so datagrams left
    // after a pass raise readyRead again on the next turn of the event loop, once timers, paints
    // and input have had theirs. A queued call of our own that read as well would race with a
    // notification already on its way: the readyRead it raised would find nothing to read, and
    // QUdpSocket, waiting for that read, would stay deaf from then on.
    for (int handled = 0; handled < DatagramsPerPass; ++handled) {
        // A receiver may have closed the socket (a box, a disconnect) while handling the last one.
        if (!isBound() || !socket.hasPendingDatagrams())
            return;
        const QNetworkDatagram datagram = socket.receiveDatagram();
        if (datagram.isValid())
            emit datagramReceived(datagram.senderAddress(), quint16(datagram.senderPort()), datagram.data());
    }
}

} // namespace qvn::udp
