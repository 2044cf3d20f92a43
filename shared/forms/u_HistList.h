#pragma once

#include "shared/forms/NamedDialog.h"

class QPlainTextEdit;

namespace qvn {

// Legend of the history columns' abbreviations.
class TfrmHistList : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmHistList(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1 = nullptr;
};

// Shows legend, without waiting, over the modal window `over`: as a window of `over` it takes
// input while `over` blocks every other window. The history windows give it back when they close.
void ShowHistoryLegend(TfrmHistList& legend, QWidget& over);

} // namespace qvn
