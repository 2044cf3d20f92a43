#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Battery wiring information.
class TCell_Form : public NamedDialog {
    Q_OBJECT
public:
    explicit TCell_Form(QWidget* parent = nullptr);
};

} // namespace qvn
