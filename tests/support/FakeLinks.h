#pragma once

#include "console/core/Links.h"

#include <QList>

#include <functional>

namespace qvn::test {

// A serial port that records what is written and delivers what a test feeds it.
class FakeSerialPort : public SerialPortLink {
    Q_OBJECT
public:
    QString deviceName() const override { return name; }
    bool setDeviceName(const QString& n) override;
    bool open() override;
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    QString errorString() const override { return error; }
    qint64 write(const QByteArray& bytes) override;
    QByteArray readAll() override;

    // Bytes arriving from the controller: readyRead follows.
    void feed(const QByteArray& bytes);

    QString name = QStringLiteral("COM1");
    bool opened = false;
    bool openFails = false;
    QString error;
    QList<QByteArray> written;
    QByteArray incoming;
    int closeCalls = 0;
};

// A TCP client whose connect outcome a test decides. connectHook runs inside connectToHost()
// while isConnecting() is true, standing in for the events that run during the real wait.
class FakeTcpClient : public TcpClientLink {
    Q_OBJECT
public:
    void setHost(const QString& h) override { hostName = h; }
    QString host() const override { return hostName; }
    void setPort(quint16 p) override { portNumber = p; }
    quint16 port() const override { return portNumber; }
    bool isConnected() const override { return connectedNow; }
    bool isConnecting() const override { return connecting; }
    bool connectToHost() override;
    void disconnectFromHost() override;
    QString errorString() const override { return QStringLiteral("refused"); }
    qint64 write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override { return incoming.size(); }
    QByteArray read(qint64 maxSize) override;
    qint64 skip(qint64 maxSize) override;

    QString hostName;
    quint16 portNumber = 0;
    bool connectedNow = false;
    bool connectSucceeds = true;
    bool connecting = false;
    int connectCalls = 0;
    int disconnectCalls = 0;
    std::function<void()> connectHook;
    QList<QByteArray> written;
    QByteArray incoming;
    QList<qint64> reads; // the size of each read() asked for
};

} // namespace qvn::test
