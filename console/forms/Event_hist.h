#pragma once

#include "PendingDialog.h"

namespace qvn {

// The history window of the event log.
class TfrmEventHistory : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmEventHistory(QWidget* parent = nullptr);
};

} // namespace qvn
