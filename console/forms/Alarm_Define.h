#pragma once

#include "PendingDialog.h"

namespace qvn {

// Dry contacts and the alarm-use masks.
class TfrmAlarmDefine : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmAlarmDefine(QWidget* parent = nullptr);
};

} // namespace qvn
