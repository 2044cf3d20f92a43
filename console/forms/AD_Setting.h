#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The calibration dialog.
class TfrmSetting : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmSetting(QWidget* parent = nullptr);
};

} // namespace qvn
