#pragma once

#include "PendingDialog.h"

namespace qvn {

// Operating and alarm parameters on the serial link.
class TfrmPoint_Setting : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmPoint_Setting(QWidget* parent = nullptr);
};

} // namespace qvn
