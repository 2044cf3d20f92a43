#include "SerialPortList.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace qvn {

namespace {
const SerialPortList* installed = nullptr;
}

const SerialPortList& SerialPortList::current() {
    static const SystemSerialPortList system;
    return installed ? *installed : system;
}

void SerialPortList::install(const SerialPortList* list) {
    installed = list;
}

QStringList SystemSerialPortList::portNames() const {
    QStringList names;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        names << info.systemLocation();
    // Pseudo-terminals (the controller simulator's, a serial-over-network bridge's) are not
    // enumerated by the system; QVN_SERIAL_PORTS names them, separated by ':'.
    const QString extra = qEnvironmentVariable("QVN_SERIAL_PORTS");
    for (const QString& path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QFileInfo::exists(path) && !names.contains(path))
            names << path;
    return names;
}

} // namespace qvn
