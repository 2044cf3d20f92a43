#pragma once

#include "UdpPendingDialog.h"

namespace qvn::udp {

// The controller's IP address, subnet mask and gateway.
class TfrmIPSetting : public UdpPendingDialog {
    Q_OBJECT
public:
    explicit TfrmIPSetting(QWidget* parent = nullptr);
};

} // namespace qvn::udp
