#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

namespace sim {

// One entry of the controller's alarm log: when an alarm came up or went back to normal, and what
// the plant measured at that moment.
struct AlarmLogEntry {
    QDateTime time;
    // Registers 7, 10, 12 .. 16 at the time: AC, DC, load current, battery current, the two
    // battery temperatures and the rack temperature; signed ones as two's complement.
    quint16 measurements[7] = {};
    quint8 group = 0; // 1 AC, 2 DC, 3 BATT, 4 ENV, 5 RECT
    quint8 index = 0; // the alarm's bit in its group's alarm word
    bool raised = false;
    quint8 rectFaultKind = 0; // cause of a rectifier alarm; read for group 5 only
};

// The alarm log the UDP console downloads. Records are numbered from 0 in the order they were
// written, so the highest number is the newest (the console asks for it first).
class AlarmLog {
public:
    explicit AlarmLog(QList<AlarmLogEntry> entries) : m_entries(std::move(entries)) {}

    int count() const { return int(m_entries.size()); }
    // The 26-byte record as the controller sends it: the record number, the time stamp (two-digit
    // year first), the seven measurements, group, index, state and fault kind. Nothing when number
    // is not a record.
    std::optional<QByteArray> record(int number) const;

private:
    QList<AlarmLogEntry> m_entries;
};

// Five entries of the running plant's recent days: an AC dip with a discharging battery and its
// recovery, a rectifier over-voltage and its recovery, and the battery temperature alarm that is
// active now. Times, measurements and alarms all differ from entry to entry.
AlarmLog SampleAlarmLog();

} // namespace sim
