#pragma once

#include "PendingDialog.h"

namespace qvn {

// The controller's identity record.
class TfrmSiteSet : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmSiteSet(QWidget* parent = nullptr);
};

} // namespace qvn
