/*
 * Runs a history download entirely through fields of MainState. begin resets the download and sets
 * the scheduler state that asks for the count. Log_Count stores the total from the count reply.
 * Each record reply must pass Log_Receive's checks; Log_Display then writes it into row
 * HistoryIndex, and the index advances until the last record. At the last record, complete stops
 * the scheduler and returns the state to polling. HistoryAsked set to NoRequest means no record
 * request is outstanding; together with lastShown it rejects late and duplicate replies. stop,
 * closeClicked and windowClosed each end a download, and each resets the state differently.
 */
#include "HistoryDownload.h"

#include "shared/history/HistoryRecords.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Notifier.h"
#include "shared/text/Serfunc.h"

namespace qvn {

namespace {

// HistoryAsked holds this value whenever no record request is outstanding.
constexpr int NoRequest = -1;

void trace(const QByteArray& what) {
    TraceLine("History: " + what);
}

} // namespace

HistoryDownload::HistoryDownload(MainState& state, const AlarmNameTable& names, Host& host)
    : state(state), names(names), host(host) {}

void HistoryDownload::begin(int kind) {
    state.HistoryIndex = 1;
    state.HistoryActive = 1;
    state.HistoryKind = quint8(kind);
    state.AutoRequest = 1;
    state.RectMode = rect_mode::HistoryCount;
    // Nothing of an earlier download may decide what this one asks.
    state.HistoryTotal = 0;
    state.HistoryAsked = NoRequest;
    // Cleared so that a first record which equals the last record of an earlier download is still
    // shown.
    lastShown.clear();
}

void HistoryDownload::Log_Count(int kind) {
    const QByteArray count = CutFront(state.RecvData, 2);
    // The count is big-endian: bytes 01 2C give 300. A reply without two count bytes gives 0.
    state.HistoryTotal = count.size() == 2 ? quint8(count[0]) * 256 + quint8(count[1]) : 0;
    state.HistoryAsked = NoRequest;
    lastShown.clear();
    // Every kind other than the event kind shows in the alarm and data log window.
    HistoryView* window = view(kind == history_kind::Event ? history_kind::Event : history_kind::Alarm);
    if (!window)
        return;
    window->setRecordCount(state.HistoryTotal);
    window->setRecordsAwaited(state.HistoryTotal > 0);
}

void HistoryDownload::Log_Receive() {
    // HistoryTotal < HistoryIndex covers a total of 0 and a download that has already completed.
    if (state.HistoryActive != 1 || state.HistoryTotal < state.HistoryIndex) {
        trace("record reply dropped: no download waits for it");
        return;
    }
    if (state.HistoryAsked == NoRequest) {
        trace("record reply dropped: its request was answered already");
        return;
    }
    // A late reply to a request repeated before its first reply came, after that first reply
    // was shown: the controller answers the same request with the same bytes.
    if (!lastShown.isEmpty() && state.RecvData == lastShown) {
        trace("record reply dropped: a repeat of record " +
              QByteArray::number(state.HistoryTotal - state.HistoryIndex + 1));
        return;
    }
    // Copied here because Log_Display clears RecvData once it succeeds.
    const QByteArray record = state.RecvData;
    // On failure HistoryAsked and HistoryIndex stay as they are, so the reply to the repeated
    // request for this row is still accepted.
    if (!Log_Display()) {
        trace("record " + QByteArray::number(state.HistoryAsked) + " too short (" +
              QByteArray::number(record.size()) + " bytes), asked again");
        return;
    }
    state.HistoryAsked = NoRequest;
    lastShown = record;
    HistoryView* window = view(state.HistoryKind);
    if (window) {
        // Whole percent: index 3 of 12 gives 25.
        window->setProgress(state.HistoryIndex * 100 / state.HistoryTotal);
        window->setTotal(state.HistoryTotal);
    }
    // HistoryIndex is not advanced at the last record, so it equals the number of records
    // received.
    if (state.HistoryIndex == state.HistoryTotal) {
        complete(window);
        return;
    }
    ++state.HistoryIndex;
    // Closing is disabled while more records are due.
    if (window)
        window->setCloseEnabled(false);
}

bool HistoryDownload::Log_Display() {
    const int kind = state.HistoryKind;
    // A reply shorter than the record size of its kind is refused before any cell is built, and
    // RecvData is kept.
    if (state.RecvData.size() < HistoryRecordSize(kind))
        return false;
    const std::optional<QStringList> cells = HistoryRowCells(kind, state.HistoryIndex, state.RecvData, names);
    if (!cells)
        return false;
    // Cleared only once the cells were built, so a refused reply leaves RecvData untouched.
    state.RecvData.clear();
    if (HistoryView* window = view(kind))
        window->setRow(state.HistoryIndex, *cells);
    return true;
}

void HistoryDownload::complete(HistoryView* window) {
    host.setSchedulerRunning(false);
    Notifier::current().information(QString::number(state.HistoryIndex) + QStringLiteral("개 데이터") +
                                    QChar(13) + QStringLiteral("저장됨!!"));
    if (window) {
        window->setRecordsAwaited(false);
        window->setCloseEnabled(true);
        window->setSaveEnabled(true);
    }
    state.HistoryTotal = 0;
    state.HistoryActive = 0;
    state.RectMode = rect_mode::Poll;
    state.AutoRequest = 0;
    state.HistoryAsked = NoRequest;
}

void HistoryDownload::stop() {
    if (state.HistoryActive != 1)
        return;
    host.setSchedulerRunning(false);
    if (HistoryView* window = view(state.HistoryKind)) {
        window->setRecordsAwaited(false);
        window->setCloseEnabled(true);
        window->setSaveEnabled(true);
    }
    // As after a completed download, HistoryIndex tells the records received.
    state.HistoryIndex = state.HistoryTotal > 0 ? state.HistoryIndex - 1 : 0;
    state.HistoryTotal = 0;
    state.HistoryActive = 0;
    state.RectMode = rect_mode::Poll;
    state.AutoRequest = 0;
    state.HistoryAsked = NoRequest;
}

void HistoryDownload::closeClicked() {
    state.HistoryActive = 0;
    // HistoryAsked is left as it is here. windowClosed, which follows every way of closing, sets
    // it to NoRequest.
    state.HistoryIndex = 1;
    host.setSchedulerRunning(true);
    state.RectMode = rect_mode::Poll;
    state.AutoRequest = 0;
}

void HistoryDownload::windowClosed() {
    state.HistoryActive = 0;
    host.setSchedulerRunning(true);
    state.RectMode = rect_mode::Poll;
    state.HistoryAsked = NoRequest;
}

void HistoryDownload::watchdogTick() {
    // Only a download that runs is taken up again: the rectifier window shares AutoRequest, and
    // a count not known yet is asked for, not record -1.
    if (state.AutoRequest != 1 || state.RectMode != rect_mode::Poll || state.HistoryActive != 1)
        return;
    // A known total resumes with the record requests, and an unknown one with the count.
    state.RectMode = state.HistoryTotal > 0 ? rect_mode::HistoryFirstRecord : rect_mode::HistoryCount;
}

} // namespace qvn
