// The history window of the event log.
#include "Event_hist.h"

#include "shared/history/HistoryRecords.h"

namespace qvn {

TfrmEventHistory::TfrmEventHistory(QWidget* parent)
    : HistoryWindow("frmEventHistory", EventGridColumns,
                    {QStringLiteral(" Event Log Data"), QStringLiteral(" Event Log("), EventGridColumns},
                    parent) {
    setHistoryKind(history_kind::Event);
}

} // namespace qvn
