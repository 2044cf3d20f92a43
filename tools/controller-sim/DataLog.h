#pragma once

#include "RecordLog.h"

namespace sim {

// One sample of the controller's data log, taken every data log period.
struct DataLogEntry {
    static constexpr int RecordSize = 22;

    QDateTime time;
    // As in the alarm log: AC, DC, load current, battery current, the two battery temperatures
    // and the rack temperature; signed ones as two's complement.
    quint16 measurements[7] = {};

    void appendBody(QByteArray& bytes) const { AppendMeasurements(bytes, measurements); }
};

using DataLog = RecordLog<DataLogEntry>;

} // namespace sim
