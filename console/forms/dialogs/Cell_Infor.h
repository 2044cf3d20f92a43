#pragma once

#include "console/forms/main/PendingDialog.h"

namespace qvn {

// Battery wiring information.
class TCell_Form : public PendingDialog {
    Q_OBJECT
public:
    explicit TCell_Form(QWidget* parent = nullptr);
};

} // namespace qvn
