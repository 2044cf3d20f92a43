#include "HistoryDownload.h"

#include "shared/history/HistoryRecords.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Notifier.h"

namespace qvn {

namespace {

void trace(const QByteArray& what) {
    TraceLine("History: " + what);
}

} // namespace

HistoryDownload::HistoryDownload(HistoryDownloadState state, HistoryDownloadModes modes,
                                 const AlarmNameTable& names, Host& host)
    : state(state), modes(modes), names(names), host(host) {}

void HistoryDownload::begin(int kind) {
    downloadKind = kind;
    state.HistoryIndex = 1;
    state.HistoryActive = 1;
    state.AutoRequest = 1;
    state.RectMode = modes.count;
    // Nothing of an earlier download may decide what this one asks.
    state.HistoryTotal = 0;
    state.HistoryAsked.clear();
    shown.clear();
    sessionEnded = false;
}

void HistoryDownload::Log_Count(int windowKind, int records) {
    state.HistoryTotal = records;
    state.HistoryAsked.clear();
    shown.clear();
    HistoryView* window = view(windowKind);
    if (!window)
        return;
    window->setRecordCount(state.HistoryTotal);
    window->setRecordsAwaited(state.HistoryTotal > 0);
}

bool HistoryDownload::Log_Receive(const QByteArray& record) {
    if (state.HistoryActive != 1 || state.HistoryTotal < state.HistoryIndex) {
        trace("record reply dropped: no download waits for it");
        return true;
    }
    if (!state.HistoryAsked.asked()) {
        trace("record reply dropped: its request was answered already");
        return true;
    }
    if (isCopyOfShown(record)) {
        trace("record reply dropped: a copy of a record shown already; record " +
              QByteArray::number(state.HistoryAsked.number) + " is still awaited");
        return false;
    }
    if (!Log_Display(record)) {
        trace("record " + QByteArray::number(state.HistoryAsked.number) + " too short (" +
              QByteArray::number(record.size()) + " bytes), asked again");
        return true;
    }
    // Every request for this record beyond the one answered may still bring a copy.
    shown[record] += state.HistoryAsked.sent - 1;
    state.HistoryAsked.clear();
    HistoryView* window = view(downloadKind);
    if (window) {
        window->setProgress(state.HistoryIndex * 100 / state.HistoryTotal);
        window->setTotal(state.HistoryTotal);
    }
    if (state.HistoryIndex == state.HistoryTotal) {
        complete(window);
        return true;
    }
    ++state.HistoryIndex;
    if (window)
        window->setCloseEnabled(false);
    return true;
}

bool HistoryDownload::isCopyOfShown(const QByteArray& record) {
    const auto it = shown.find(record);
    if (it == shown.end())
        return false;
    if (it.value() > 0) {
        --it.value();
        return true;
    }
    // No copy is owed, but a link may repeat a reply by itself: only a request asked again after
    // its wait ran out takes a record equal to one shown, so that two equal records of the log
    // cost one wait, never the download.
    return !state.HistoryAsked.askedAgain();
}

bool HistoryDownload::Log_Display(const QByteArray& record) {
    if (record.size() < HistoryRecordSize(downloadKind))
        return false;
    const std::optional<QStringList> cells = HistoryRowCells(downloadKind, state.HistoryIndex, record, names);
    if (!cells)
        return false;
    if (HistoryView* window = view(downloadKind))
        window->setRow(state.HistoryIndex, *cells);
    return true;
}

void HistoryDownload::complete(HistoryView* window) {
    host.setSchedulerRunning(false);
    Notifier::current().information(QString::number(state.HistoryIndex) + QStringLiteral("개 데이터") +
                                    QChar(13) + QStringLiteral("저장됨!!"));
    offerSavedRows(window);
    end();
}

void HistoryDownload::stop() {
    if (state.HistoryActive != 1)
        return;
    host.setSchedulerRunning(false);
    offerSavedRows(view(downloadKind));
    // As after a completed download, HistoryIndex tells the records received.
    state.HistoryIndex = state.HistoryTotal > 0 ? state.HistoryIndex - 1 : 0;
    end();
}

void HistoryDownload::offerSavedRows(HistoryView* window) {
    if (!window)
        return;
    window->setRecordsAwaited(false);
    window->setCloseEnabled(true);
    window->setSaveEnabled(true);
}

void HistoryDownload::end() {
    state.HistoryTotal = 0;
    state.HistoryActive = 0;
    state.RectMode = modes.poll;
    state.AutoRequest = 0;
    state.HistoryAsked.clear();
}

void HistoryDownload::closeClicked() {
    state.HistoryActive = 0;
    state.HistoryIndex = 1;
    if (!sessionEnded)
        host.setSchedulerRunning(true);
    state.RectMode = modes.poll;
    state.AutoRequest = 0;
}

void HistoryDownload::windowClosed() {
    state.HistoryActive = 0;
    if (!sessionEnded)
        host.setSchedulerRunning(true);
    state.RectMode = modes.poll;
    state.HistoryAsked.clear();
}

void HistoryDownload::endWithOperatorSession() {
    sessionEnded = true;
    if (state.HistoryActive != 1)
        return;
    const int received = state.HistoryTotal > 0 ? state.HistoryIndex - 1 : 0;
    QString why = QStringLiteral("Download stopped: the link was closed or another login began.");
    if (state.HistoryTotal > 0)
        why += QStringLiteral(" %1 of %2 records received.").arg(received).arg(state.HistoryTotal);
    trace(why.toUtf8());
    HistoryView* window = view(downloadKind);
    offerSavedRows(window);
    if (window)
        window->showStopped(why);
    state.HistoryIndex = received;
    end();
}

void HistoryDownload::watchdogTick() {
    // Only a download that runs is taken up again: the rectifier window shares AutoRequest, and
    // a count not known yet is asked for, not record -1.
    if (state.AutoRequest != 1 || state.RectMode != modes.poll || state.HistoryActive != 1)
        return;
    state.RectMode = state.HistoryTotal > 0 ? modes.records : modes.count;
}

} // namespace qvn
