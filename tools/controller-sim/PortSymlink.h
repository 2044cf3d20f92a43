#pragma once

#include <QString>

namespace sim {

// The stable name under which the console finds the simulator's serial device (pseudo-terminal
// slaves get a new number on each run). An existing symbolic link at that name is replaced;
// anything else there is left alone and refused. The link is removed again on destruction, if it
// still points where it was made to point.
class PortSymlink {
public:
    PortSymlink() = default;
    ~PortSymlink();
    PortSymlink(const PortSymlink&) = delete;
    PortSymlink& operator=(const PortSymlink&) = delete;

    bool create(const QString& linkPath, const QString& targetPath, QString* error);

private:
    void remove();

    QString m_linkPath;
    QString m_targetPath;
};

} // namespace sim
