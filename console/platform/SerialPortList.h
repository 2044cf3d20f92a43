#pragma once

#include <QStringList>

#include <memory>

// The serial ports of the PC, as the connection dialog lists them. Tests install a list of
// their own (QSerialPortInfo does not list pseudo-terminals).
namespace qvn {

class SerialPortList {
public:
    virtual ~SerialPortList() = default;
    // Device paths of the ports present: the paths QVN_SERIAL_PORTS names, in its order, then the
    // system's ports in the system's order.
    virtual QStringList portNames() const = 0;

    // The list in use: the system's unless one was installed.
    static const SerialPortList& current();
    // Installs list in place of the system's (not owned); nullptr puts the system's back.
    static void install(const SerialPortList* list);
};

// The ports QSerialPortInfo finds.
class SystemSerialPortList : public SerialPortList {
public:
    QStringList portNames() const override;
};

// A fixed list of device paths.
class FixedSerialPortList : public SerialPortList {
public:
    explicit FixedSerialPortList(QStringList names) : names(std::move(names)) {}
    QStringList portNames() const override { return names; }

private:
    QStringList names;
};

} // namespace qvn
