// The main window's side of the alarm log download: the "Alarm Log" opener, the decoders the
// receive handler calls for ACK_LOG and the download watchdog.
#include "FormVariables.h"
#include "Main.h"
#include "shared/forms/FormKeeper.h"
#include "shared/forms/HistoryOpening.h"
#include "shared/forms/u_hist.h"
#include "shared/history/HistoryRecords.h"
#include "shared/platform/Timers.h"
#include "udpconsole/core/UdpFrames.h"

#include <QProgressBar>
#include <QTimer>

namespace qvn::udp {

namespace {

// Where the alarm record starts in a record reply: after magic, code, sub and two unread bytes
// that belong to the record.
constexpr int RecordAt = 9;

// This console's window shows the alarm log only, with its own export title and file name:
// "QVN-7180 Log Data" in A1, "QVN-7180(hhmmss)", the grid's 11 columns A to K.
const HistoryWindow::ExportNames LogExportNames{QStringLiteral(" Log Data"), QStringLiteral("("),
                                                HistoryGridColumns};

} // namespace

void TMain_Form::btnAlarmLogClick() {
    if (!operatorLoggedIn())
        return;
    QPointer<TfrmHistory> window = beginAlarmLog();
    window->exec();
    if (window)
        window->Gauge->setValue(0);
}

TfrmHistory* TMain_Form::beginAlarmLog() {
    history.begin(history_kind::Alarm);
    EnableTimer(*HistoryWatchdog);
    TfrmHistory* window = CreateForm(Forms().frmHistory);
    ConnectHistoryLegend(*window, Forms().frmHistList);
    window->setHistoryKind(history_kind::Alarm);
    window->setProductName(QStringLiteral("QVN-7180"));
    window->setExportNames(LogExportNames);
    AttachHistoryWindow(*window, history);
    return window;
}

void TMain_Form::HistoryWatchdogTimer() {
    history.watchdogTick();
}

void TMain_Form::Log_Count(int records) {
    history.Log_Count(history_kind::Alarm, records);
}

bool TMain_Form::Log_Receive(const QByteArray& reply) {
    return history.Log_Receive(reply.mid(RecordAt, reply_length::LogRecord - RecordAt));
}

HistoryView* TMain_Form::historyView(int) {
    return Forms().frmHistory.data();
}

void TMain_Form::setSchedulerRunning(bool running) {
    SetTimerEnabled(*Timer1, running);
}

} // namespace qvn::udp
