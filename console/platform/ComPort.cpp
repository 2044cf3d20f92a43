#include "ComPort.h"

#include "shared/platform/ConsoleTrace.h"

namespace qvn {

ComPort::ComPort(QObject* parent) : SerialPortLink(parent) {
    port.setPortName(QStringLiteral("COM1"));
    connect(&port, &QSerialPort::readyRead, this, &SerialPortLink::readyRead);
    connect(&port, &QSerialPort::bytesWritten, this, &SerialPortLink::bytesWritten);
    connect(&port, &QSerialPort::errorOccurred, this, &ComPort::onError);
}

QString ComPort::deviceName() const {
    return port.portName();
}

bool ComPort::setDeviceName(const QString& name) {
    if (port.isOpen()) {
        lastError = QStringLiteral("Can't perform this operation on an open port");
        return false;
    }
    port.setPortName(name);
    return true;
}

bool ComPort::open() {
    if (port.isOpen())
        return true;
    if (!port.open(QIODevice::ReadWrite)) {
        lastError = port.errorString();
        return false;
    }
    // Settings go after open: QSerialPort applies them to the device only while it is open.
    const bool configured = port.setBaudRate(115200) && port.setDataBits(QSerialPort::Data8) &&
                            port.setParity(QSerialPort::NoParity) && port.setStopBits(QSerialPort::OneStop) &&
                            port.setFlowControl(QSerialPort::NoFlowControl);
    if (!configured) {
        lastError = port.errorString();
        port.close();
        return false;
    }
    port.clear();
    return true;
}

void ComPort::close() {
    if (port.isOpen())
        port.close();
}

bool ComPort::isOpen() const {
    return port.isOpen();
}

QString ComPort::errorString() const {
    return lastError;
}

qint64 ComPort::write(const QByteArray& bytes) {
    if (!port.isOpen())
        return -1;
    return port.write(bytes);
}

QByteArray ComPort::readAll() {
    return port.readAll();
}

void ComPort::onError(QSerialPort::SerialPortError error) {
    if (error == QSerialPort::NoError)
        return;
    lastError = port.errorString();
    // A device that went away (an unplugged adapter, the far end of a pseudo-terminal closed)
    // is reported as a resource or read error while the port stays open and unusable: close it.
    // The console's trace says why the lamps went quiet; the operator connects again.
    if (error == QSerialPort::ResourceError || error == QSerialPort::ReadError) {
        if (port.isOpen())
            TraceLine("Serial port " + port.portName().toLocal8Bit() + " lost: " + lastError.toLocal8Bit());
        close();
    }
}

} // namespace qvn
