#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The controller's IP settings record.
class TfrmIPSetting : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmIPSetting(QWidget* parent = nullptr);
};

} // namespace qvn
