#include "UdpServer.h"

#include <QNetworkDatagram>

namespace qvn::udp {

namespace {
bool isIpv4(const QString& text, QHostAddress* address) {
    QHostAddress parsed;
    if (!parsed.setAddress(text) || parsed.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    // setAddress also takes short forms ("1", "10.1"); only the dotted quad is an address here.
    if (text.count(QLatin1Char('.')) != 3)
        return false;
    *address = parsed;
    return true;
}
} // namespace

UdpServer::UdpServer(QObject* parent) : QObject(parent) {
    connect(&socket, &QUdpSocket::readyRead, this, &UdpServer::drain);
}

bool UdpServer::bindTo(const QString& address, quint16 port) {
    close();
    QHostAddress local;
    if (!isIpv4(address, &local)) {
        lastError = QStringLiteral("Not an IPv4 address of this PC: \"%1\"").arg(address);
        return false;
    }
    if (!socket.bind(local, port, QAbstractSocket::DontShareAddress)) {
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
    QHostAddress destination;
    if (!isIpv4(host, &destination)) {
        lastError = QStringLiteral("not an IPv4 address: \"%1\"").arg(host);
        return false;
    }
    if (socket.writeDatagram(frame, destination, port) != frame.size()) {
        lastError = socket.errorString();
        return false;
    }
    return true;
}

void UdpServer::drain() {
    while (socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        if (datagram.isValid())
            emit datagramReceived(datagram.senderAddress(), quint16(datagram.senderPort()), datagram.data());
    }
}

} // namespace qvn::udp
