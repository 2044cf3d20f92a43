#pragma once

#include "OperatingDialog.h"

namespace qvn {

class TMain_Form;

// The operating items of a TCP link: charge, capacity, compensation, the manual battery test
// and the BQL clear and check time. Polling goes on while it is open and pauses only while its
// writes run.
class TfrmTCP_Alarm_Point : public OperatingDialog {
    Q_OBJECT
public:
    explicit TfrmTCP_Alarm_Point(TMain_Form& main, QWidget* parent = nullptr);
};

} // namespace qvn
