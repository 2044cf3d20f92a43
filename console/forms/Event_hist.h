#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The history window of the event log.
class TfrmEventHistory : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmEventHistory(QWidget* parent = nullptr);
};

} // namespace qvn
