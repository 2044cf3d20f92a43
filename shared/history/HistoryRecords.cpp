#include "HistoryRecords.h"

namespace qvn {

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

QStringList HistoryHeader(int) {
    return {};
}

std::optional<QStringList> HistoryRowCells(int, int, const QByteArray&, const AlarmNameTable&) {
    return std::nullopt;
}

} // namespace qvn
