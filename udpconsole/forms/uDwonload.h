#pragma once

#include "UdpPendingDialog.h"

namespace qvn::udp {

// Firmware update from a .hex file.
class TfrmDownload : public UdpPendingDialog {
    Q_OBJECT
public:
    explicit TfrmDownload(QWidget* parent = nullptr);
};

} // namespace qvn::udp
