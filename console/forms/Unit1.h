#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Shows the alarms mapped onto one dry contact.
class TForm1 : public NamedDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
};

} // namespace qvn
