#pragma once

#include "shared/history/HistoryView.h"

#include <QStringList>

// The grid of a history window without its widgets, checking every row a download writes into
// it: only rows the count made room for, each once and in order, never more cells than the
// window has columns.
namespace qvn::fuzz {

class CheckedGrid : public HistoryView {
public:
    void setRecordCount(int records) override;
    void setProgress(int percent) override;
    void setTotal(int) override {}
    void setRow(int row, const QStringList& cells) override;
    void setRecordsAwaited(bool) override {}
    void setCloseEnabled(bool) override {}
    void setSaveEnabled(bool) override {}
    void showStopped(const QString&) override {}

    // Rows written since the last count.
    int rowsWritten() const { return nextRow - 1; }

    int kind = 0; // the history_kind the window shows; 0 while there is none

private:
    int rows = 0;
    int nextRow = 1;
};

} // namespace qvn::fuzz
