#pragma once

#include "shared/alarms/AlarmNames.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

// The controller's three histories as the history windows show them: one record (the bytes
// that follow the sub-operation byte of a record reply) in, the cell texts of its grid row
// out. Both consoles show the alarm log in the same columns.
namespace qvn {

// The kind byte of function 0x41 requests and replies.
namespace history_kind {
inline constexpr int Alarm = 1;
inline constexpr int Data = 2;
inline constexpr int Event = 3;
} // namespace history_kind

// Whole record sizes: two unread bytes, the six-byte time stamp and the kind's body.
inline constexpr int AlarmRecordSize = 26;
inline constexpr int DataRecordSize = 22;
inline constexpr int EventRecordSize = 14;

// The record size of a kind; 0 for a kind the controller does not have.
int HistoryRecordSize(int kind);

// Grid columns of the alarm and data log window and of the event log window.
inline constexpr int HistoryGridColumns = 11;
inline constexpr int EventGridColumns = 8;

// The header row of the window that shows kind, from column 0 on. The data log's column 10
// has no header, so its list is one shorter than the alarm log's.
QStringList HistoryHeader(int kind);

// The cells of grid row `row` (column 0 is its "Ord") for one record of kind. Nothing when the
// record is shorter than its kind's layout or the kind is unknown. The data log fills columns 0
// to 9 only.
std::optional<QStringList> HistoryRowCells(int kind, int row, const QByteArray& record,
                                           const AlarmNameTable& names);

} // namespace qvn
