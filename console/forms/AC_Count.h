#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Overwrites the BQL counter after AC recovery.
class TfrmAC_Count : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmAC_Count(QWidget* parent = nullptr);
};

} // namespace qvn
