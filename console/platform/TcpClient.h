#pragma once

#include "console/core/Links.h"

#include <QTcpSocket>

namespace qvn {

// The Modbus/TCP client on QTcpSocket. connectToHost() waits in a local event loop, so the
// window, its timers and the serial input keep running; the wait is bounded.
class TcpClient : public TcpClientLink {
    Q_OBJECT
public:
    // About as long as a system's own connect gives up on a host that does not answer; the
    // connection dialog is held for this long at most.
    static constexpr int DefaultConnectTimeoutMs = 21000;
    // What the socket takes from the system before it is read. A peer that floods the link then
    // fills the system's socket buffer and is held back by the link itself, instead of filling
    // the program's memory.
    static constexpr qint64 InputBufferBytes = 64 * 1024;

    explicit TcpClient(QObject* parent = nullptr);

    void setHost(const QString& host) override;
    QString host() const override;
    void setPort(quint16 port) override;
    quint16 port() const override;
    void setConnectTimeout(int milliseconds);

    bool isConnected() const override;
    bool isConnecting() const override;
    bool connectToHost() override;
    void disconnectFromHost() override;
    QString errorString() const override;

    qint64 write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxSize) override;
    qint64 skip(qint64 maxSize) override;

private:
    QTcpSocket socket;
    QString hostName;
    quint16 portNumber = 502;
    int connectTimeoutMs = DefaultConnectTimeoutMs;
    bool connecting = false;
    QString lastError;
};

} // namespace qvn
