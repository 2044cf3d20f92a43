#pragma once

#include <QPointer>

// What every opener of a history window does to the window it makes, in either console.
namespace qvn {

class HistoryDownload;
class HistoryWindow;
class TfrmHistList;
class TfrmHistory;

// Ties window to the download it shows: its Close button, its closing (whichever way) and
// "Stop Request " reach download.
void AttachHistoryWindow(HistoryWindow& window, HistoryDownload& download);

// "약어 풀이 " of window shows the legend that legendVariable names over it, making one when
// there is none.
void ConnectHistoryLegend(TfrmHistory& window, QPointer<TfrmHistList>& legendVariable);

} // namespace qvn
