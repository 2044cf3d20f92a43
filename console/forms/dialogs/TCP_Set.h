#pragma once

#include "console/forms/main/PendingDialog.h"

namespace qvn {

// Remote settings over TCP; nothing shows it.
class TfrmTCP_Set : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmTCP_Set(QWidget* parent = nullptr);
};

} // namespace qvn
