#pragma once

#include "shared/alarms/AlarmNames.h"
#include "shared/history/HistoryView.h"
#include "shared/history/RecordRequest.h"

#include <QByteArray>
#include <QHash>
#include <QtGlobal>

// One history download, the same on every link of both consoles: the count, then one record per
// request, each written into its own row of the window of its history. The console's scheduler
// sends the requests and marks the record asked in HistoryAsked; its receive path hands the
// count and each record here; the window is reached through HistoryView.
//
// Each record is shown exactly once, in order, whatever the pace of the replies: a record reply
// counts only as the answer to the record request outstanding. A serial or UDP reply does not tell
// which request it answers, so a record is told by its bytes: one equal to a record already shown in this
// download is a late copy (of a request asked again, or repeated by the link) and fills no row,
// while its request waits on. Two records of a log may be equal, though: such a record is taken
// once its request has been asked again after its wait ran out, and no copy of the record shown
// is still owed by an earlier request asked more than once. A reply to a request that was answered
// already is traced and dropped, and so is a record too short for its history, whose request the
// scheduler then sends again.
namespace qvn {

// The main window's state that a download reads and moves, as the console names it.
struct HistoryDownloadState {
    quint8& RectMode;
    int& HistoryIndex;  // 1-based record reply awaited, and its grid row
    int& HistoryTotal;  // records of the count reply; 0 again when the download ends
    int& HistoryActive; // 1 from the opening until the download ends or the window closes
    RecordRequest& HistoryAsked; // the record request awaiting its answer
    int& AutoRequest;   // 1 while the download wants its request state restored
};

// The RectMode values of the console's scheduler for a download.
struct HistoryDownloadModes {
    quint8 poll;    // status polling
    quint8 count;   // count requests
    quint8 records; // record requests
};

class HistoryDownload {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // The window showing kind; nullptr when there is none.
        virtual HistoryView* historyView(int kind) = 0;
        // The scheduler's Timer1.
        virtual void setSchedulerRunning(bool running) = 0;
    };

    HistoryDownload(HistoryDownloadState state, HistoryDownloadModes modes, const AlarmNameTable& names,
                    Host& host);

    // The opener: a download of kind (history_kind) starts with its count requests.
    void begin(int kind);
    // The history of the download begun last.
    int kind() const { return downloadKind; }

    // Log_Count: an awaited count reply told records; the window showing windowKind gets its rows.
    void Log_Count(int windowKind, int records);
    // Log_Receive: a record reply carrying record (the bytes from its two unread ones on). False
    // when it is a late copy of a record shown already, so that the record asked still waits
    // for its own answer.
    bool Log_Receive(const QByteArray& record);
    // Log_Display: writes record into row HistoryIndex; false when it is too short.
    bool Log_Display(const QByteArray& record);

    // "Stop Request ": ends the download with the rows received so far.
    void stop();
    // The window's Close button, then its close handler (every way of closing).
    void closeClicked();
    void windowClosed();
    // The watchdog: a download whose state fell back to polling asks again.
    void watchdogTick();
    // The operator session ended (logout, disconnect, another login): a download still running
    // ends at once with the rows it got, nothing of it is asked any more, and its window says so.
    // The window's close then leaves the scheduler to the session after it.
    void endWithOperatorSession();

private:
    void complete(HistoryView* window);
    void offerSavedRows(HistoryView* window);
    void end();
    // A record equal to one shown already: a copy, unless it can only be another record.
    bool isCopyOfShown(const QByteArray& record);
    HistoryView* view(int kind) { return host.historyView(kind); }

    HistoryDownloadState state;
    HistoryDownloadModes modes;
    const AlarmNameTable& names;
    Host& host;
    int downloadKind = 0;
    // The records shown in this download, each with the copies of it still owed: the requests
    // for it that went out beyond the one answered.
    QHash<QByteArray, int> shown;
    // The operator session of the window ended: closing it must not start the scheduler again.
    bool sessionEnded = false;
};

} // namespace qvn
