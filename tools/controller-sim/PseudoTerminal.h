#pragma once

#include <QString>

namespace sim {

// A pseudo-terminal pair standing in for the controller's serial port. The console opens the
// slave side as its serial device; the simulator reads and writes the master side (non-blocking).
//
// The simulator keeps a slave descriptor of its own open for its whole life: without it, each
// time the console closes the port the master would see end of file / EIO and the pair would be
// gone for its next open. That descriptor is never read, so it takes nothing from the console.
class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens the pair with the slave in raw mode, 115200 8N1, no flow control.
    bool open(QString* error);

    int masterFd() const { return m_master; }
    QString slavePath() const { return m_slavePath; }

private:
    void close();

    int m_master = -1;
    int m_heldSlave = -1;
    QString m_slavePath;
};

} // namespace sim
