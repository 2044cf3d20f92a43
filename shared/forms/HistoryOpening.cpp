// What every opener of a history window does to the window it makes.
#include "HistoryOpening.h"

#include "shared/forms/FormKeeper.h"
#include "shared/forms/HistoryWindow.h"
#include "shared/forms/u_HistList.h"
#include "shared/forms/u_hist.h"
#include "shared/history/HistoryDownload.h"

namespace qvn {

void AttachHistoryWindow(HistoryWindow& window, HistoryDownload& download) {
    // Each connection has window as its context, so it ends with the window. download is captured
    // by reference and must still exist whenever window emits.
    QObject::connect(&window, &HistoryWindow::closeClicked, &window,
                     [&download] { download.closeClicked(); });
    QObject::connect(&window, &HistoryWindow::closing, &window, [&download] { download.windowClosed(); });
    QObject::connect(&window, &HistoryWindow::stopRequested, &window, [&download] { download.stop(); });
}

void ConnectHistoryLegend(TfrmHistory& window, QPointer<TfrmHistList>& legendVariable) {
    QObject::connect(&window, &TfrmHistory::legendRequested, &window, [&window, &legendVariable] {
        // The legend is made when none was ever made, or when the QPointer reads null because it
        // was freed. CreateForm keeps the new form and stores it in legendVariable.
        if (!legendVariable)
            CreateForm(legendVariable);
        ShowHistoryLegend(*legendVariable, window);
    });
}

} // namespace qvn
