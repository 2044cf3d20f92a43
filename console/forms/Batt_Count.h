#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Overwrites the BQL counter of normal operation.
class TfrmBatt_Count : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmBatt_Count(QWidget* parent = nullptr);
};

} // namespace qvn
