#pragma once

#include "RecordLog.h"

namespace sim {

// One entry of the controller's event log: a setting change, reset, download or alarm limit
// change, and the link it came through.
struct EventLogEntry {
    static constexpr int RecordSize = 14;

    QDateTime time;
    quint8 channel = 0; // 1 RS232, 2 TCP/IP, 3 LCD, 4 UDP, 5 SNMP, 6 USB
    quint8 category = 0;
    quint8 item = 0;
    quint8 subItem = 0;
    quint16 value = 0; // mostly signed, as two's complement

    void appendBody(QByteArray& bytes) const {
        bytes.append(char(channel)).append(char(category)).append(char(item)).append(char(subItem));
        bytes.append(char(value >> 8)).append(char(value));
    }
};

using EventLog = RecordLog<EventLogEntry>;

} // namespace sim
