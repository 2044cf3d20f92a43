#pragma once

#include "PendingDialog.h"

namespace qvn {

// Operating parameters on the TCP link.
class TfrmTCP_Alarm_Point : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmTCP_Alarm_Point(QWidget* parent = nullptr);
};

} // namespace qvn
