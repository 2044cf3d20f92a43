#pragma once

#include "PendingDialog.h"

namespace qvn {

// Shows the alarms mapped onto one dry contact.
class TForm1 : public PendingDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

} // namespace qvn
