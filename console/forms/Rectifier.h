#pragma once

#include "PendingDialog.h"

namespace qvn {

// The rectifier units' table.
class TfrmRect : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmRect(QWidget* parent = nullptr);
};

} // namespace qvn
