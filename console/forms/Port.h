#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Chooses the link to the controller.
class TfrmComPort : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmComPort(QWidget* parent = nullptr);
};

} // namespace qvn
