#pragma once

#include "PendingDialog.h"

namespace qvn {

// Edits the alarms mapped onto one dry contact.
class TfrmDefine : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmDefine(QWidget* parent = nullptr);
};

} // namespace qvn
