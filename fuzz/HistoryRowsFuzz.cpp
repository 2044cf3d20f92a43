// The history windows' rows: any record bytes of any of the three logs (and kinds the controller
// does not have) to the cells of a grid row, and each cell as the export would put it into a
// workbook, where it must show the grid's text. Input: kind, grid row (two bytes), then the record.
#include "shared/history/HistoryRecords.h"
#include "shared/history/SheetCell.h"
#include "support/FuzzInput.h"
#include "support/FuzzMain.h"

#include <cstdint>
#include <optional>

using namespace qvn;
using namespace qvn::fuzz;

namespace {

const AlarmNameTable& names() {
    static const AlarmNameTable table = BuildAlarmNameTable();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietTraces();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const int kind = input.byte() % 5; // 1 to 3 are the logs; 0 and 4 are not
    const int row = input.word();
    const QByteArray record = input.rest();

    const std::optional<QStringList> cells = HistoryRowCells(kind, row, record, names());
    const int recordSize = HistoryRecordSize(kind);
    // A row only for a log the controller has, from a record holding its whole layout.
    QVN_FUZZ_REQUIRE(cells.has_value() == (recordSize > 0 && record.size() >= recordSize));
    if (!cells)
        return 0;
    const int columns = kind == history_kind::Event ? EventGridColumns : HistoryGridColumns;
    QVN_FUZZ_REQUIRE(cells->size() <= columns);
    QVN_FUZZ_REQUIRE(HistoryHeader(kind).size() <= columns);
    QVN_FUZZ_REQUIRE(cells->value(0).toInt() == row);
    for (qsizetype c = 0; c < cells->size(); ++c) {
        const QString& text = cells->at(c);
        const SheetCell cell = c == 0 ? ClassifyRecordNumber(text) : ClassifySheetCell(text);
        QVN_FUZZ_REQUIRE(cell.text == text);
        QVN_FUZZ_REQUIRE(cell.kind != SheetCell::Kind::Empty || text.isEmpty());
        // A number cell shows exactly the grid's text: no digit lost, the record number's zeros kept.
        QVN_FUZZ_REQUIRE(cell.kind != SheetCell::Kind::Number || cell.shown() == text);
        QVN_FUZZ_REQUIRE(DisplayUnits(text) >= 0);
    }
    return 0;
}
