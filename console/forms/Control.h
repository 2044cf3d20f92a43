#pragma once

#include "PendingDialog.h"

namespace qvn {

// Controller, configuration and environment resets.
class TfrmControl : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmControl(QWidget* parent = nullptr);
};

} // namespace qvn
