#pragma once

#include "UdpPendingDialog.h"

namespace qvn::udp {

// The five alarm-use masks.
class TfrmAlarmDefine : public UdpPendingDialog {
    Q_OBJECT
public:
    explicit TfrmAlarmDefine(QWidget* parent = nullptr);
};

} // namespace qvn::udp
