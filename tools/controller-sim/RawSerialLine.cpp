/*
 * Sets a terminal to raw 115200 8N1 without flow control, and formats errno messages.
 */
#include "RawSerialLine.h"

#include <cerrno>
#include <cstring>
#include <termios.h>

namespace sim {

bool MakeRawSerialLine(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    cfsetispeed(&settings, B115200);
    cfsetospeed(&settings, B115200);
    // Clears the size, parity, two-stop-bit and hardware flow control bits before 8-bit data is
    // set.
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~(IXON | IXOFF | IXANY);
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

// Reads errno, so call it right after the failing system call.
QString SystemError(const QString& what) {
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace sim
