#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Controller, configuration and environment resets.
class TfrmControl : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmControl(QWidget* parent = nullptr);
};

} // namespace qvn
