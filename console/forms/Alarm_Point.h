#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Operating and alarm parameters on the serial link.
class TfrmPoint_Setting : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmPoint_Setting(QWidget* parent = nullptr);
};

} // namespace qvn
