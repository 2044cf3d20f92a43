#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Factory reset.
class TFactory_Initial : public NamedDialog {
    Q_OBJECT
public:
    explicit TFactory_Initial(QWidget* parent = nullptr);
};

} // namespace qvn
