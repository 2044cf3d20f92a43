#pragma once

#include "RecordLog.h"

namespace sim {

// One entry of the controller's alarm log: when an alarm came up or went back to normal, and what
// the plant measured at that moment.
struct AlarmLogEntry {
    static constexpr int RecordSize = 26;

    QDateTime time;
    // Registers 7, 10, 12 .. 16 at the time: AC, DC, load current, battery current, the two
    // battery temperatures and the rack temperature; signed ones as two's complement.
    quint16 measurements[7] = {};
    quint8 group = 0; // 1 AC, 2 DC, 3 BATT, 4 ENV, 5 RECT
    quint8 index = 0; // the alarm's bit in its group's alarm word
    bool raised = false;
    quint8 rectFaultKind = 0; // cause of a rectifier alarm; read for group 5 only

    // The seven measurements, group, index, state and fault kind.
    void appendBody(QByteArray& bytes) const;
};

// The alarm log both the Modbus links and the UDP console download: 26-byte records.
using AlarmLog = RecordLog<AlarmLogEntry>;

// Five entries of the running plant's recent days: an AC dip with a discharging battery and its
// recovery, a rectifier over-voltage and its recovery, and the battery temperature alarm that is
// active now. Times, measurements and alarms all differ from entry to entry. A small log for tests;
// the simulator serves the generated one (HistoryLogs.h) on every link.
AlarmLog SampleAlarmLog();

} // namespace sim
