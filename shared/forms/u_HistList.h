#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Legend of the history columns' abbreviations.
class TfrmHistList : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmHistList(QWidget* parent = nullptr);
};

} // namespace qvn
