#pragma once

#include "PendingDialog.h"

namespace qvn {

// The Ethernet access control list.
class TfrmACLSetting : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmACLSetting(QWidget* parent = nullptr);
};

} // namespace qvn
