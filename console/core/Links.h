#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <stdexcept>

// The two links of the console as the main window uses them. The real ones sit on QSerialPort
// and QTcpSocket (console/platform); tests put fakes in their place.
namespace qvn {

// A link that had to be up for an operator's action could not be brought up.
class LinkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The serial port: 115200 baud, 8 data bits, no parity, one stop bit, no flow control.
class SerialPortLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString deviceName() const = 0;
    // Refused (false, errorString()) while the port is open.
    virtual bool setDeviceName(const QString& name) = 0;
    // Opening an open port does nothing and succeeds.
    virtual bool open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual QString errorString() const = 0;
    // Queues bytes for sending and returns at once; -1 when the port cannot take them.
    virtual qint64 write(const QByteArray& bytes) = 0;
    virtual QByteArray readAll() = 0;

signals:
    void readyRead();
    void bytesWritten(qint64 count);
};

// The Modbus/TCP client.
class TcpClientLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void setHost(const QString& host) = 0;
    virtual QString host() const = 0;
    virtual void setPort(quint16 port) = 0;
    virtual quint16 port() const = 0;

    virtual bool isConnected() const = 0;
    // True while connectToHost() waits.
    virtual bool isConnecting() const = 0;
    // Connects and waits, processing events meanwhile so timers keep running; true once
    // connected, false on failure or time-out (errorString()).
    virtual bool connectToHost() = 0;
    virtual void disconnectFromHost() = 0;
    virtual QString errorString() const = 0;

    virtual qint64 write(const QByteArray& bytes) = 0;
    // Bytes that have arrived and not been read; they stay readable after the peer closed the
    // link, until the next connect. disconnectFromHost() drops them.
    virtual qint64 bytesAvailable() const = 0;
    // Takes at most maxSize of the bytes that have arrived, oldest first, without waiting.
    virtual QByteArray read(qint64 maxSize) = 0;
    // Drops at most maxSize of the bytes that have arrived, oldest first; returns how many.
    virtual qint64 skip(qint64 maxSize) = 0;

signals:
    void connected();
    void disconnected();
};

} // namespace qvn
