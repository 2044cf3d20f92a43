#pragma once

#include "PendingDialog.h"

namespace qvn {

// The calibration dialog.
class TfrmSetting : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmSetting(QWidget* parent = nullptr);
};

} // namespace qvn
