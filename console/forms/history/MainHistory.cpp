// The main window's side of the history downloads: the menu's openers, the decoders the
// dispatcher calls for function 0x41 and the download watchdog.
#include "console/forms/main/FormVariables.h"
#include "Initial.h"
#include "console/forms/main/Main.h"
#include "shared/forms/Event_hist.h"
#include "shared/forms/HistoryOpening.h"
#include "shared/forms/u_hist.h"
#include "shared/history/HistoryRecords.h"
#include "shared/platform/Timers.h"
#include "shared/text/Serfunc.h"

#include <QAction>
#include <QTimer>

#include <utility>

namespace qvn {

namespace {
constexpr int WatchdogIntervalMs = 100;
} // namespace

// Wires the watchdog and the four history menu items. The watchdog is created but not started
// here.
void TMain_Form::connectHistory() {
    HistoryWatchdog = makeTimer("HistoryWatchdog", WatchdogIntervalMs, false);
    connect(HistoryWatchdog, &QTimer::timeout, this, &TMain_Form::HistoryWatchdogTimer);
    connect(menu.mAlarmLog, &QAction::triggered, this, &TMain_Form::mAlarmLogClick);
    connect(menu.mDataLog, &QAction::triggered, this, &TMain_Form::mDataLogClick);
    connect(menu.mEventLog, &QAction::triggered, this, &TMain_Form::mEventLogClick);
    connect(menu.mInitialLog, &QAction::triggered, this, &TMain_Form::mInitialLogClick);
}

void TMain_Form::mAlarmLogClick() {
    openHistory(history_kind::Alarm);
}

void TMain_Form::mDataLogClick() {
    openHistory(history_kind::Data);
}

void TMain_Form::mEventLogClick() {
    openHistory(history_kind::Event);
}

// Does nothing unless an operator is logged in. exec() shows the new window modally, so this
// returns only once that window is closed.
void TMain_Form::openHistory(int kind) {
    if (!operatorLoggedIn())
        return;
    beginHistory(kind)->exec();
}

// The download is begun and the watchdog enabled before the window is made, so both run by the
// time the window is attached. Event gets the event window. Every other kind shares frmHistory,
// whose legend list is connected each time. Each call creates a new instance in the form variable.
HistoryWindow* TMain_Form::beginHistory(int kind) {
    state.HistoryKind = quint8(kind);
    history.begin(kind);
    EnableTimer(*HistoryWatchdog);
    HistoryWindow* window = nullptr;
    if (kind == history_kind::Event) {
        window = CreateForm(Forms().frmEventHistory);
    } else {
        TfrmHistory* alarmWindow = CreateForm(Forms().frmHistory);
        ConnectHistoryLegend(*alarmWindow, Forms().frmHistList);
        window = alarmWindow;
    }
    window->setHistoryKind(kind);
    window->setProductName(QString::fromLatin1(state.ProductName));
    AttachHistoryWindow(*window, history);
    return window;
}

void TMain_Form::HistoryWatchdogTimer() {
    history.watchdogTick();
}

// The first two bytes of RecvData are cut off as a big-endian count, for example 0x01 0x2C gives
// 1*256+44 = 300. Fewer than two bytes gives 0. Any kind other than Event is passed on as Alarm.
void TMain_Form::Log_Count(int kind) {
    const QByteArray count = CutFront(state.RecvData, 2);
    history.Log_Count(kind == history_kind::Event ? history_kind::Event : history_kind::Alarm,
                      count.size() == 2 ? quint8(count[0]) * 256 + quint8(count[1]) : 0);
}

// std::exchange hands over the record and leaves RecvData empty. A false result from the download
// passes state.Awaited to KeepAwaiting.
void TMain_Form::Log_Receive() {
    // The record is consumed: nothing after the download reads it again.
    if (!history.Log_Receive(std::exchange(state.RecvData, {})))
        KeepAwaiting(state.Awaited);
}

// Event maps to the event window and every other kind to frmHistory. Either pointer is null if
// that form was never made or has been deleted.
HistoryView* TMain_Form::historyView(int kind) {
    if (kind == history_kind::Event)
        return Forms().frmEventHistory.data();
    return Forms().frmHistory.data();
}

// Lets the download pause or resume the request scheduler's timer, Timer1.
void TMain_Form::setSchedulerRunning(bool running) {
    SetTimerEnabled(*Timer1, running);
}

// Only for a logged-in operator. RectMode is set to HistoryClear before the initial dialog is
// created and shown modally.
void TMain_Form::mInitialLogClick() {
    if (!operatorLoggedIn())
        return;
    state.RectMode = rect_mode::HistoryClear;
    CreateForm(Forms().frmInitial, *this)->exec();
}

} // namespace qvn
