#pragma once

#include "BqlCount.h"

namespace qvn {

// Overwrites the BQL counter of normal operation (registers 110 and 111).
class TfrmBatt_Count : public BqlCountDialog {
    Q_OBJECT
public:
    explicit TfrmBatt_Count(TMain_Form& main, QWidget* parent = nullptr);
};

} // namespace qvn
