/*
 * Ties a pseudo-terminal to a symbolic link for use as a serial line.
 */
#include "PseudoTerminalLine.h"

namespace sim {

bool PseudoTerminalLine::open(QString* error) {
    // The terminal must open first so that the slave path exists.
    return m_terminal.open(error) && m_symlink.create(m_linkPath, m_terminal.slavePath(), error);
}

QString PseudoTerminalLine::description() const {
    return QStringLiteral("RTU on %1 (device %2)").arg(m_linkPath, m_terminal.slavePath());
}

} // namespace sim
