#include "TcpClient.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace qvn {

TcpClient::TcpClient(QObject* parent) : TcpClientLink(parent) {
    socket.setReadBufferSize(InputBufferBytes);
    connect(&socket, &QTcpSocket::connected, this, &TcpClientLink::connected);
    connect(&socket, &QTcpSocket::disconnected, this, &TcpClientLink::disconnected);
}

void TcpClient::setHost(const QString& host) {
    hostName = host;
}

QString TcpClient::host() const {
    return hostName;
}

void TcpClient::setPort(quint16 port) {
    portNumber = port;
}

quint16 TcpClient::port() const {
    return portNumber;
}

void TcpClient::setConnectTimeout(int milliseconds) {
    connectTimeoutMs = milliseconds;
}

bool TcpClient::isConnected() const {
    return socket.state() == QAbstractSocket::ConnectedState;
}

bool TcpClient::isConnecting() const {
    return connecting;
}

bool TcpClient::connectToHost() {
    if (isConnected())
        return true;
    if (connecting) {
        lastError = QStringLiteral("A connection attempt is already under way");
        return false;
    }
    socket.abort();
    connecting = true;

    QPointer<TcpClient> self(this);
    QEventLoop wait;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &wait, [&wait] { wait.exit(1); });
    connect(&socket, &QTcpSocket::connected, &wait, [&wait] { wait.exit(0); });
    connect(&socket, &QTcpSocket::errorOccurred, &wait, [&wait] { wait.exit(2); });
    // disconnectFromHost() during the wait (the program ends, the operator disconnects).
    connect(&socket, &QTcpSocket::stateChanged, &wait, [&wait](QAbstractSocket::SocketState state) {
        if (state == QAbstractSocket::UnconnectedState)
            wait.exit(2);
    });
    socket.connectToHost(hostName, portNumber, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    timeout.start(connectTimeoutMs);
    const int outcome = socket.state() == QAbstractSocket::ConnectedState ? 0 : wait.exec();
    if (!self)
        return false;
    connecting = false;

    if (outcome == 0 && isConnected())
        return true;
    lastError = outcome == 1 ? QStringLiteral("Connection timed out") : socket.errorString();
    socket.abort();
    return false;
}

void TcpClient::disconnectFromHost() {
    // Whatever the old link delivered and nobody read is not for the next one, and must not be
    // taken for a reply when the disconnect is reported. A socket that is not open holds none
    // (the scheduler drops and reconnects a link that is down at every due turn).
    if (socket.isOpen())
        socket.skip(socket.bytesAvailable());
    // abort() rather than a graceful close: the console drops the link at once and may
    // connect again right after.
    socket.abort();
}

QString TcpClient::errorString() const {
    return lastError;
}

qint64 TcpClient::write(const QByteArray& bytes) {
    if (!isConnected())
        return -1;
    const qint64 written = socket.write(bytes);
    socket.flush();
    return written;
}

qint64 TcpClient::bytesAvailable() const {
    return socket.bytesAvailable();
}

QByteArray TcpClient::read(qint64 maxSize) {
    return socket.read(maxSize);
}

qint64 TcpClient::skip(qint64 maxSize) {
    return socket.skip(maxSize);
}

} // namespace qvn
