#pragma once

#include "shared/forms/HistoryWindow.h"

namespace qvn {

// The history window of the alarm and data logs, with the legend of the column abbreviations.
class TfrmHistory : public HistoryWindow {
    Q_OBJECT
public:
    explicit TfrmHistory(QWidget* parent = nullptr);

    QPushButton* BitBtn2 = nullptr; // "약어 풀이 ": the legend window

    void BitBtn2Click();

signals:
    // The operator asked for the legend; the console shows its legend window over this one.
    void legendRequested();
};

} // namespace qvn
