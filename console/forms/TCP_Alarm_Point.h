#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Operating parameters on the TCP link.
class TfrmTCP_Alarm_Point : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmTCP_Alarm_Point(QWidget* parent = nullptr);
};

} // namespace qvn
