/*
 * Fake serial and TCP links that record what is written and return only the bytes a test has
 * queued in incoming.
 */
#include "FakeLinks.h"

namespace qvn::test {

// A rename is refused while the port is open, and the name stays as it was.
bool FakeSerialPort::setDeviceName(const QString& n) {
    if (opened) {
        error = QStringLiteral("Can't perform this operation on an open port");
        return false;
    }
    name = n;
    return true;
}

bool FakeSerialPort::open() {
    if (openFails) {
        error = QStringLiteral("cannot open ") + name;
        return false;
    }
    opened = true;
    return true;
}

qint64 FakeSerialPort::write(const QByteArray& bytes) {
    if (!opened)
        return -1;
    written.append(bytes);
    // bytesWritten is emitted inside write(), before it returns.
    emit bytesWritten(bytes.size());
    return bytes.size();
}

QByteArray FakeSerialPort::readAll() {
    // Each call drains everything fed so far; a second call gives an empty array.
    QByteArray bytes = incoming;
    incoming.clear();
    return bytes;
}

void FakeSerialPort::feed(const QByteArray& bytes) {
    incoming += bytes;
    emit readyRead();
}

bool FakeTcpClient::connectToHost() {
    ++connectCalls;
    // connecting is true only while connectHook runs.
    connecting = true;
    if (connectHook)
        connectHook();
    connecting = false;
    connectedNow = connectSucceeds;
    if (connectedNow)
        emit connected();
    return connectedNow;
}

void FakeTcpClient::disconnectFromHost() {
    ++disconnectCalls;
    // disconnected is emitted only after a real connection; queued bytes are dropped either way.
    const bool wasConnected = connectedNow;
    connectedNow = false;
    incoming.clear();
    if (wasConnected)
        emit disconnected();
}

qint64 FakeTcpClient::write(const QByteArray& bytes) {
    if (!connectedNow)
        return -1;
    written.append(bytes);
    return bytes.size();
}

QByteArray FakeTcpClient::read(qint64 maxSize) {
    reads.append(maxSize);
    // A maxSize past the end gives whatever is queued.
    const QByteArray bytes = incoming.left(maxSize);
    incoming.remove(0, bytes.size());
    return bytes;
}

qint64 FakeTcpClient::skip(qint64 maxSize) {
    // Asking for more than is queued drops only what is there; e.g. 10 with 4 queued returns 4.
    const qint64 dropped = qMin(maxSize, qint64(incoming.size()));
    incoming.remove(0, dropped);
    return dropped;
}

} // namespace qvn::test
