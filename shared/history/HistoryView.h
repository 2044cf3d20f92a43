#pragma once

#include <QStringList>

// What a history download needs of the window that shows it: the grid, the progress gauge,
// the total label and the buttons whose state follows the download. Both consoles drive their
// history windows through it, so the windows hold no state of either console.
namespace qvn {

class HistoryView {
public:
    virtual ~HistoryView() = default;

    // The grid gets a header row and one row per record.
    virtual void setRecordCount(int records) = 0;
    // Gauge, 0 to 100.
    virtual void setProgress(int percent) = 0;
    // The total label: "전체 : " and the number of records.
    virtual void setTotal(int records) = 0;
    // Grid row `row` (1 for the first record) gets cells from column 0 on.
    virtual void setRow(int row, const QStringList& cells) = 0;
    // While records are awaited the window offers "Stop Request " and Esc does not close it.
    virtual void setRecordsAwaited(bool awaited) = 0;
    virtual void setCloseEnabled(bool enabled) = 0;
    virtual void setSaveEnabled(bool enabled) = 0;
    // The download was ended by something other than the window's own buttons: the window says
    // why, and keeps the rows it got.
    virtual void showStopped(const QString& why) = 0;
};

} // namespace qvn
