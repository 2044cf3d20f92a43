/*
 * Serializes the body of an alarm log entry and builds a small fixed sample log. The body is the
 * seven measurement registers followed by four single bytes. The sample entries are
 * brace-initialized in AlarmLogEntry's member order, and the fault kind stays 0 where it is left
 * out.
 */
#include "AlarmLog.h"

namespace sim {

void AlarmLogEntry::appendBody(QByteArray& bytes) const {
    AppendMeasurements(bytes, measurements);
    // Each of the four trailing fields takes exactly one byte, and raised is written as 1 or 0.
    bytes.append(char(group)).append(char(index)).append(char(raised ? 1 : 0)).append(char(rectFaultKind));
}

AlarmLog SampleAlarmLog() {
    auto at = [](int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(2025, month, day), QTime(hour, minute, second));
    };
    // Group numbers as AlarmLogEntry lists them; OverVoltage is bit 4 of a rectifier's fault word.
    constexpr quint8 Ac = 1;
    constexpr quint8 Env = 4;
    constexpr quint8 Rect = 5;
    constexpr quint8 OverVoltage = 4;
    return AlarmLog({
        // AC VOLT LOW: the battery carries part of the load.
        {at(6, 14, 8, 15, 30), {168, 521, 34, quint16(-12), 24, 25, 29}, Ac, 1, true},
        {at(6, 14, 8, 47, 2), {219, 538, 35, 18, 25, 25, 30}, Ac, 1, false},
        // RECT #2 FAIL, over-voltage.
        {at(6, 15, 13, 5, 44), {221, 545, 36, 6, 26, 26, 33}, Rect, 1, true, OverVoltage},
        {at(6, 15, 13, 20, 9), {220, 540, 35, 5, 26, 26, 32}, Rect, 1, false, OverVoltage},
        // BATT HIGH TEMP1, active now.
        {at(6, 16, 9, 5, 0), {220, 540, 35, 5, 46, 27, 31}, Env, 0, true},
    });
}

} // namespace sim
