#pragma once

#include "PendingDialog.h"

namespace qvn {

// Overwrites the BQL counter of normal operation.
class TfrmBatt_Count : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmBatt_Count(QWidget* parent = nullptr);
};

} // namespace qvn
