#pragma once

#include "PendingDialog.h"

namespace qvn {

// The controller's date and time.
class TfrmSetTime : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmSetTime(QWidget* parent = nullptr);
};

} // namespace qvn
