#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Edits the alarms mapped onto one dry contact.
class TfrmDefine : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmDefine(QWidget* parent = nullptr);
};

} // namespace qvn
