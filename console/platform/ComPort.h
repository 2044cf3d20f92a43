#pragma once

#include "console/core/Links.h"

#include <QSerialPort>

namespace qvn {

// The serial port on QSerialPort: 115200 8N1, no flow control. The device name is a path
// ("/dev/ttyUSB0", or a pseudo-terminal) or a port name QSerialPort knows ("ttyUSB0").
class ComPort : public SerialPortLink {
    Q_OBJECT
public:
    explicit ComPort(QObject* parent = nullptr);

    QString deviceName() const override;
    bool setDeviceName(const QString& name) override;
    bool open() override;
    void close() override;
    bool isOpen() const override;
    QString errorString() const override;
    qint64 write(const QByteArray& bytes) override;
    QByteArray readAll() override;

private:
    void onError(QSerialPort::SerialPortError error);

    QSerialPort port;
    QString lastError;
};

} // namespace qvn
