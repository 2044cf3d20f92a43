/*
 * A record count resets the expected row to 1, and each setRow after it must be the next row
 * within that count, with no more cells than the shown kind's columns.
 */
#include "CheckedGrid.h"

#include "FuzzInput.h"
#include "shared/history/HistoryRecords.h"

namespace qvn::fuzz {

void CheckedGrid::setRecordCount(int records) {
    QVN_FUZZ_REQUIRE(records >= 0 && records <= 0xffff);
    rows = records;
    nextRow = 1;
}

void CheckedGrid::setProgress(int percent) {
    QVN_FUZZ_REQUIRE(percent >= 0 && percent <= 100);
}

void CheckedGrid::setRow(int row, const QStringList& cells) {
    QVN_FUZZ_REQUIRE(row >= 1 && row <= rows);
    QVN_FUZZ_REQUIRE(row == nextRow);
    ++nextRow;
    const int columns = kind == history_kind::Event ? EventGridColumns : HistoryGridColumns;
    QVN_FUZZ_REQUIRE(cells.size() <= columns);
}

} // namespace qvn::fuzz
