#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Remote settings over TCP; nothing shows it.
class TfrmTCP_Set : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmTCP_Set(QWidget* parent = nullptr);
};

} // namespace qvn
