#pragma once

#include "PendingDialog.h"

namespace qvn {

// Overwrites the BQL counter after AC recovery.
class TfrmAC_Count : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmAC_Count(QWidget* parent = nullptr);
};

} // namespace qvn
