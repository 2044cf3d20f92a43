#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Confirms a disconnect or a logout.
class TOutMessage : public NamedDialog {
    Q_OBJECT
public:
    explicit TOutMessage(QWidget* parent = nullptr);
};

} // namespace qvn
