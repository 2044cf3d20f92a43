#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The closing window shown while the program ends with a TCP connection open.
class TfrmMsg : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmMsg(QWidget* parent = nullptr);
};

} // namespace qvn
