#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The history window of the alarm and data logs.
class TfrmHistory : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmHistory(QWidget* parent = nullptr);
};

} // namespace qvn
