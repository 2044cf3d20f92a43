/*
 * Opens a pseudo-terminal pair, sets its slave to the controller's serial line settings and keeps
 * one slave descriptor open. The master is switched to non-blocking mode; close() releases both
 * descriptors on failure or destruction.
 */
#include "PseudoTerminal.h"

#include "RawSerialLine.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace sim {

PseudoTerminal::~PseudoTerminal() {
    close();
}

bool PseudoTerminal::open(QString* error) {
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0) {
        *error = SystemError(QStringLiteral("posix_openpt"));
        return false;
    }
    const char* slaveName = nullptr;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0 || (slaveName = ptsname(m_master)) == nullptr) {
        *error = SystemError(QStringLiteral("pseudo-terminal setup"));
        close();
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(slaveName);
    // This held descriptor is also the one put into raw mode, so the settings apply before the
    // console opens the slave.
    m_heldSlave = ::open(slaveName, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_heldSlave < 0 || !MakeRawSerialLine(m_heldSlave)) {
        *error = SystemError(QStringLiteral("pseudo-terminal slave"));
        close();
        return false;
    }
    const int flags = fcntl(m_master, F_GETFL);
    fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
    fcntl(m_master, F_SETFD, FD_CLOEXEC);
    return true;
}

void PseudoTerminal::close() {
    if (m_heldSlave >= 0)
        ::close(m_heldSlave);
    if (m_master >= 0)
        ::close(m_master);
    // Resetting both descriptors to -1 makes a later close, such as the destructor's after a
    // failed open, do nothing.
    m_heldSlave = m_master = -1;
}

} // namespace sim
