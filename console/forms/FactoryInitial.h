#pragma once

#include "PendingDialog.h"

namespace qvn {

// Factory reset.
class TFactory_Initial : public PendingDialog {
    Q_OBJECT
public:
    explicit TFactory_Initial(QWidget* parent = nullptr);
};

} // namespace qvn
