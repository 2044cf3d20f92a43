#pragma once

#include "shared/forms/NamedDialog.h"

class QLabel;
class QProgressBar;
class QTimer;

namespace qvn {

// The closing window: shown, without waiting for it, while the program ends with a TCP
// connection open.
class TfrmMsg : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmMsg(QWidget* parent = nullptr);

    // Starts the moving bar from its beginning and shows the window modelessly.
    void start();
    void Timer1Timer();

    QLabel* lbMsg = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QTimer* Timer1 = nullptr;
    int ClosingTicks = 0;
};

} // namespace qvn
