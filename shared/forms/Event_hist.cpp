// The history window of the event log.
#include "Event_hist.h"

#include "shared/history/HistoryRecords.h"

#include <QHeaderView>
#include <QTableWidget>

namespace qvn {

TfrmEventHistory::TfrmEventHistory(QWidget* parent)
    : HistoryWindow("frmEventHistory", EventGridColumns,
                    {QStringLiteral(" Event Log Data"), QStringLiteral(" Event Log("), EventGridColumns},
                    parent) {
    setHistoryKind(history_kind::Event);
    // The three event columns carry names ("Controller Info Set", "BATT QUALITY LOW") that the
    // grid's common width cuts off; the window has room for them.
    constexpr int EventTextColumnWidth = 150;
    for (int column = 4; column <= 6 && column < StringGrid1->columnCount(); ++column)
        StringGrid1->setColumnWidth(column, EventTextColumnWidth);
}

} // namespace qvn
