#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Dry contacts and the alarm-use masks.
class TfrmAlarmDefine : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmAlarmDefine(QWidget* parent = nullptr);
};

} // namespace qvn
