#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The Ethernet access control list.
class TfrmACLSetting : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmACLSetting(QWidget* parent = nullptr);
};

} // namespace qvn
