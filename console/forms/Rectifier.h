#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The rectifier units' table.
class TfrmRect : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmRect(QWidget* parent = nullptr);
};

} // namespace qvn
