#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Clears the controller's histories.
class TfrmInitial : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmInitial(QWidget* parent = nullptr);
};

} // namespace qvn
