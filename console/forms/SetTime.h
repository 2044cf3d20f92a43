#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The controller's date and time.
class TfrmSetTime : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmSetTime(QWidget* parent = nullptr);
};

} // namespace qvn
