#pragma once

#include <QString>

namespace sim {

// Where the simulator's serial side runs: a terminal descriptor, non-blocking, in the line
// settings of the controller's port, that requests are read from and replies written to.
class SerialLine {
public:
    virtual ~SerialLine() = default;

    virtual bool open(QString* error) = 0;
    virtual int fd() const = 0;
    // Where a console finds the line, for the start-up report: "RTU on ...".
    virtual QString description() const = 0;
};

} // namespace sim
