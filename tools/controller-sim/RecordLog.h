#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <optional>

namespace sim {

// The start of every history record: the record number (two bytes the consoles skip), then the
// time stamp with a two-digit year first.
inline void AppendRecordHead(QByteArray& bytes, int number, const QDateTime& time) {
    bytes.append(char(number >> 8)).append(char(number));
    const QDate date = time.date();
    const QTime clock = time.time();
    for (int field :
         {date.year() % 100, date.month(), date.day(), clock.hour(), clock.minute(), clock.second()})
        bytes.append(char(field));
}

// The seven measurement words the alarm and data records carry, high byte first.
inline void AppendMeasurements(QByteArray& bytes, const quint16 (&measurements)[7]) {
    for (quint16 value : measurements)
        bytes.append(char(value >> 8)).append(char(value));
}

// One of the controller's histories. Records are numbered from 0 in the order they were written,
// so the highest number is the newest: the consoles ask for it first and so list the newest on
// top. Entry gives its record size and writes its body after the head.
template <typename Entry> class RecordLog {
public:
    RecordLog() = default;
    explicit RecordLog(QList<Entry> entries) : m_entries(std::move(entries)) {}

    int count() const { return int(m_entries.size()); }
    const QList<Entry>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

    // The whole record as the controller sends it; nothing when number is not a record.
    std::optional<QByteArray> record(int number) const {
        if (number < 0 || number >= count())
            return std::nullopt;
        QByteArray bytes;
        AppendRecordHead(bytes, number, m_entries.at(number).time);
        m_entries.at(number).appendBody(bytes);
        Q_ASSERT(bytes.size() == Entry::RecordSize);
        return bytes;
    }

private:
    QList<Entry> m_entries;
};

} // namespace sim
