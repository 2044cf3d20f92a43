#include "AlarmLog.h"

#include "UdpFrames.h"

namespace sim {

namespace {
constexpr int AlarmRecordSize = 26;
}

std::optional<QByteArray> AlarmLog::record(int number) const {
    if (number < 0 || number >= count())
        return std::nullopt;
    const AlarmLogEntry& entry = m_entries.at(number);
    QByteArray bytes;
    AppendWord(bytes, number);
    const QDate date = entry.time.date();
    const QTime time = entry.time.time();
    for (int field : {date.year() % 100, date.month(), date.day(), time.hour(), time.minute(), time.second()})
        bytes.append(char(field));
    for (quint16 value : entry.measurements)
        AppendWord(bytes, value);
    bytes.append(char(entry.group)).append(char(entry.index)).append(char(entry.raised ? 1 : 0));
    bytes.append(char(entry.rectFaultKind));
    Q_ASSERT(bytes.size() == AlarmRecordSize);
    return bytes;
}

AlarmLog SampleAlarmLog() {
    auto at = [](int month, int day, int hour, int minute, int second) {
        return QDateTime(QDate(2025, month, day), QTime(hour, minute, second));
    };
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
