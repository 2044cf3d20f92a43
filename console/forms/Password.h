#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The operator login.
class TfrmRecControl : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmRecControl(QWidget* parent = nullptr);
};

} // namespace qvn
