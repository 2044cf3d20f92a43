#pragma once

#include "UdpPendingDialog.h"

namespace qvn::udp {

// The controller's access control list.
class TfrmACLSetting : public UdpPendingDialog {
    Q_OBJECT
public:
    explicit TfrmACLSetting(QWidget* parent = nullptr);
};

} // namespace qvn::udp
