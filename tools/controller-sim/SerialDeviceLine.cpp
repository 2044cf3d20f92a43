#include "SerialDeviceLine.h"

#include "RawSerialLine.h"

#include <QFile>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

SerialDeviceLine::~SerialDeviceLine() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SerialDeviceLine::open(QString* error) {
    // Non-blocking from the open on: a real port without carrier would otherwise hold the open.
    m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        *error = SystemError(QStringLiteral("cannot open the serial device %1").arg(m_path));
        return false;
    }
    QString why;
    if (!isatty(m_fd))
        why = QStringLiteral("%1 is not a serial device (not a terminal)").arg(m_path);
    else if (!MakeRawSerialLine(m_fd))
        why = SystemError(QStringLiteral("cannot set %1 to 115200 8N1").arg(m_path));
    if (!why.isEmpty()) {
        *error = why;
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    // A controller that comes up hears nothing of what was sent while it was off: bytes the line
    // kept meanwhile would reach it as stale requests, glued to the next real one.
    tcflush(m_fd, TCIFLUSH);
    return true;
}

QString SerialDeviceLine::description() const {
    return QStringLiteral("RTU on device %1").arg(m_path);
}

} // namespace sim
