#pragma once

#include "PendingDialog.h"

namespace qvn {

// Clears the controller's histories.
class TfrmInitial : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmInitial(QWidget* parent = nullptr);
};

} // namespace qvn
