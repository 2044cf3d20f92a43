#pragma once

#include "MainState.h"
#include "shared/alarms/AlarmNames.h"
#include "shared/history/HistoryView.h"

#include <QByteArray>
#include <QStringList>

// One history download of the console: the count, then one record per request, each written
// into its own row of the window of its history. The scheduler sends the requests (states 14 to
// 16) and the dispatcher hands the replies here; the window is reached through HistoryView.
//
// Each record is shown exactly once, in order, on either link: a record reply counts only as
// the answer to the record request outstanding (the scheduler marks it in HistoryAsked when it
// sends), and only when it is not a repeat of the record shown last. A reply to a request that
// was already answered (a late reply to a repeated request, a duplicate) is traced and dropped.
namespace qvn {

class HistoryDownload {
public:
    class Host {
    public:
        virtual ~Host() = default;
        // The window showing kind (3: the event log window, any other: the alarm and data log
        // window); nullptr when there is none.
        virtual HistoryView* historyView(int kind) = 0;
        // The scheduler's Timer1.
        virtual void setSchedulerRunning(bool running) = 0;
    };

    HistoryDownload(MainState& state, const AlarmNameTable& names, Host& host);

    // The openers: a download of kind starts with its count requests.
    void begin(int kind);
    // A count reply while a download waits for it; RecvData starts with the count.
    void Log_Count(int kind);
    // A record reply; RecvData holds the record.
    void Log_Receive();
    // Writes the record in RecvData into row HistoryIndex; false when it is too short.
    bool Log_Display();

    // "Stop Request ": ends the download with the rows received so far.
    void stop();
    // The window's Close button, then its close handler (every way of closing).
    void closeClicked();
    void windowClosed();
    // The watchdog: a download whose state fell back to polling asks again.
    void watchdogTick();

private:
    void complete(HistoryView* view);
    HistoryView* view(int kind) { return host.historyView(kind); }

    MainState& state;
    const AlarmNameTable& names;
    Host& host;
    QByteArray lastShown; // the record shown last: a reply repeating it answers no new request
};

} // namespace qvn
