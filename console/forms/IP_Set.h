#pragma once

#include "PendingDialog.h"

namespace qvn {

// The controller's IP settings record.
class TfrmIPSetting : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmIPSetting(QWidget* parent = nullptr);
};

} // namespace qvn
