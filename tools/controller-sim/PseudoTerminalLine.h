#pragma once

#include "PortSymlink.h"
#include "PseudoTerminal.h"
#include "SerialLine.h"

namespace sim {

// A pseudo-terminal of the simulator's own: the console opens its slave through a symbolic link
// at a path of the caller's choosing. The line lives as long as the simulator, so a simulator
// that ends takes the console's port with it, as a cable pulled out would.
class PseudoTerminalLine : public SerialLine {
public:
    explicit PseudoTerminalLine(const QString& linkPath) : m_linkPath(linkPath) {}

    bool open(QString* error) override;
    int fd() const override { return m_terminal.masterFd(); }
    // "RTU on PATH (device /dev/pts/N)"
    QString description() const override;

private:
    QString m_linkPath;
    PseudoTerminal m_terminal;
    PortSymlink m_symlink;
};

} // namespace sim
