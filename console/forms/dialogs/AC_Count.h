#pragma once

#include "BqlCount.h"

namespace qvn {

// Overwrites the BQL counter after AC recovery (registers 108 and 109).
class TfrmAC_Count : public BqlCountDialog {
    Q_OBJECT
public:
    explicit TfrmAC_Count(TMain_Form& main, QWidget* parent = nullptr);
};

} // namespace qvn
