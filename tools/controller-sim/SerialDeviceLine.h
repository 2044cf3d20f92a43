#pragma once

#include "SerialLine.h"

namespace sim {

// A serial device that exists without the simulator (a serial adapter, or one end of a
// pseudo-terminal pair another program holds): the line stays when the simulator ends, so a
// simulator stopped and started again on it is a controller that restarts on an intact line.
class SerialDeviceLine : public SerialLine {
public:
    explicit SerialDeviceLine(const QString& path) : m_path(path) {}
    ~SerialDeviceLine() override;
    SerialDeviceLine(const SerialDeviceLine&) = delete;
    SerialDeviceLine& operator=(const SerialDeviceLine&) = delete;

    // Opens the device without making it the simulator's controlling terminal and sets it to
    // 115200 8N1 raw; refuses anything that is not a terminal.
    bool open(QString* error) override;
    int fd() const override { return m_fd; }
    // "RTU on device PATH"
    QString description() const override;

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace sim
