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
    // Pseudo-terminals (the controller simulator's, a serial-over-network bridge's) are not
    // enumerated by the system; QVN_SERIAL_PORTS names them, separated by ':'. They come first:
    // whoever named one means to use it, and the dialog opens the first port it lists.
    const QString extra = qEnvironmentVariable("QVN_SERIAL_PORTS");
    for (const QString& path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QFileInfo::exists(path) && !names.contains(path))
            names << path;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        if (!names.contains(info.systemLocation()))
            names << info.systemLocation();
    return names;
}

} // namespace qvn
