#include "SerialPortList.h"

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
    return names;
}

} // namespace qvn
