#pragma once

#include "OperatingDialog.h"

namespace qvn {

class TMain_Form;

// Operating parameters and alarm limits on the serial link: every operating item of the
// controller, with "select all" and the factory defaults. The opener pauses polling; closing
// the dialog resumes it.
class TfrmPoint_Setting : public OperatingDialog {
    Q_OBJECT
public:
    explicit TfrmPoint_Setting(TMain_Form& main, QWidget* parent = nullptr);

    // "전체 선택 ": ticks every item except the test command, the BQL functions and the string
    // deviation limit. Sends nothing.
    void FlatSpeedButton1Click();
    // "기본값 ": shows the factory defaults in their controls. Ticks and sends nothing, and leaves
    // the charge-current label as it was.
    void FlatSpeedButton2Click();
    // The operator chose a capacity or a charge-current limit.
    void cbbCHLimitChange();
};

} // namespace qvn
