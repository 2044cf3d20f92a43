/*
 * Turns one history record's bytes into the cell texts of its grid row. HistoryRowCells checks the
 * record's length against its kind's size, then wraps the bytes in a RecordReader and picks a
 * builder by kind. Every builder starts from the same number, date and time cells. The alarm log
 * appends its alarm text to the measurement cells, and the data log stops after them. The event
 * log instead decodes channel, category, item, sub-item and value through the HistoryTexts
 * functions.
 */
#include "HistoryRecords.h"

#include "HistoryTexts.h"
#include "shared/text/NumberFormat.h"
#include "shared/text/Serfunc.h"

namespace qvn {

namespace {

// Offsets in a record: two unread bytes, then the time stamp, then the kind's body.
constexpr int StampAt = 2;
// Six stamp bytes after the two unread ones: 2 + 6 = 8.
constexpr int BodyAt = 8;

// The seven measurement words of the data and alarm log bodies.
enum Word { AcVoltage, DcVoltage, LoadCurrent, BattCurrent, BattTemp1, BattTemp2, RackTemp };
// 8 + 7 words × 2 = 22, which is DataRecordSize; the four alarm bytes take offsets 22 to 25, so
// the alarm record is 26 long.
constexpr int AlarmFieldsAt = BodyAt + 7 * 2; // group, alarm index, state, fault kind

// The record's bytes as unsigned numbers; the caller has checked the record's length.
class RecordReader {
public:
    explicit RecordReader(const QByteArray& record) : record(record) {}

    // Casting to quint8 gives bytes above 0x7F as 128 to 255 instead of negative values.
    int byte(int at) const { return quint8(record[at]); }
    // High byte first: the bytes 0x01 0x2C give 300.
    quint16 word(int at) const { return quint16(byte(at) << 8 | byte(at + 1)); }
    quint16 measurement(Word w) const { return word(BodyAt + 2 * int(w)); }

private:
    // A reference, not a copy: the reader must not outlive the record it was made on, which holds
    // in HistoryRowCells where both live in one call.
    const QByteArray& record;
};

QString Latin(const QByteArray& text) {
    return QString::fromLatin1(text);
}

QString TwoDigits(int value) {
    return Latin(IntToDigits(value, 2));
}

// "Ord", "DATE" and "TIME", the same in every history.
QStringList LeadingCells(int row, const RecordReader& in) {
    // Stamp fields 0 to 2 become the date after "20" with '-' between them; fields 3 to 5 become
    // the time with ':'.
    auto stamp = [&](int field) { return TwoDigits(in.byte(StampAt + field)); };
    return {Latin(IntToZeroPad(row, 3)),
            QStringLiteral("20") + stamp(0) + QLatin1Char('-') + stamp(1) + QLatin1Char('-') + stamp(2),
            stamp(3) + QLatin1Char(':') + stamp(4) + QLatin1Char(':') + stamp(5)};
}

// Columns 0 to 9 of the alarm and data logs.
QStringList MeasurementCells(int row, const RecordReader& in) {
    // Ten cells: three leading, then seven measurement words in enum order, matching the ten
    // measurement header columns.
    QStringList cells = LeadingCells(row, in);
    cells << Latin(IntToZeroPad(in.measurement(AcVoltage), 3)) + QStringLiteral(" V")
          << Latin(FormatDeciPadded(in.measurement(DcVoltage))) + QStringLiteral(" V")
          << Latin(IntToZeroPad(in.measurement(LoadCurrent), 3)) + QStringLiteral(" A")
          << SignedWordText(in.measurement(BattCurrent)) + QStringLiteral(" A")
          << SignedWordText(in.measurement(BattTemp1)) + QStringLiteral(" C")
          << SignedWordText(in.measurement(BattTemp2)) + QStringLiteral(" C")
          << SignedWordText(in.measurement(RackTemp)) + QStringLiteral(" C");
    return cells;
}

QStringList AlarmLogCells(int row, const RecordReader& in, const AlarmNameTable& names) {
    QStringList cells = MeasurementCells(row, in);
    cells << AlarmLogText(names, in.byte(AlarmFieldsAt), in.byte(AlarmFieldsAt + 1),
                          in.byte(AlarmFieldsAt + 2), in.byte(AlarmFieldsAt + 3));
    return cells;
}

QStringList EventLogCells(int row, const RecordReader& in, const AlarmNameTable& names) {
    // Event body: four code bytes, then a 16-bit value at offsets 12 and 13, which ends the
    // 14-byte event record.
    const int channel = in.byte(BodyAt);
    const int category = in.byte(BodyAt + 1);
    const int item = in.byte(BodyAt + 2);
    const int subItem = in.byte(BodyAt + 3);
    const quint16 value = in.word(BodyAt + 4);
    QStringList cells = LeadingCells(row, in);
    cells << EventChannelText(channel) << EventCategoryText(category) << EventItemText(names, category, item)
          << EventSubItemText(category, item, subItem) << EventValueText(category, item, subItem, value);
    return cells;
}

} // namespace

// 0 is what HistoryRowCells takes as an unknown kind.
int HistoryRecordSize(int kind) {
    switch (kind) {
    case history_kind::Alarm:
        return AlarmRecordSize;
    case history_kind::Data:
        return DataRecordSize;
    case history_kind::Event:
        return EventRecordSize;
    default:
        return 0;
    }
}

QStringList HistoryHeader(int kind) {
    const QStringList measurementHeader{
        QStringLiteral("Ord"),    QStringLiteral("DATE"),  QStringLiteral("TIME"),  QStringLiteral("AC(V)"),
        QStringLiteral("DC(V)"),  QStringLiteral("LC(A)"), QStringLiteral("BC(A)"), QStringLiteral("BT1(C)"),
        QStringLiteral("BT2(C)"), QStringLiteral("RT(C)")};
    switch (kind) {
    case history_kind::Alarm:
        // 10 measurement columns plus "Alarm" make 11, HistoryGridColumns.
        return measurementHeader + QStringList{QStringLiteral("Alarm")};
    case history_kind::Data:
        return measurementHeader;
    case history_kind::Event:
        return {QStringLiteral("Ord"),    QStringLiteral("DATE"),   QStringLiteral("TIME"),
                QStringLiteral("Set"),    QStringLiteral("Event1"), QStringLiteral("Event2"),
                QStringLiteral("Event3"), QStringLiteral("Value")};
    default:
        return {};
    }
}

std::optional<QStringList> HistoryRowCells(int kind, int row, const QByteArray& record,
                                           const AlarmNameTable& names) {
    // The size check must come before the RecordReader, whose accessors index the bytes without
    // bounds checks.
    const int size = HistoryRecordSize(kind);
    // A short reply would be read past its end; it fills no row and is asked again.
    if (size == 0 || record.size() < size)
        return std::nullopt;
    const RecordReader in(record);
    switch (kind) {
    case history_kind::Alarm:
        return AlarmLogCells(row, in, names);
    case history_kind::Data:
        return MeasurementCells(row, in);
    // Only Event reaches the default, since any other kind returned nullopt above with size 0.
    default:
        return EventLogCells(row, in, names);
    }
}

} // namespace qvn
