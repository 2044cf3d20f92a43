#pragma once

#include "PendingDialog.h"

namespace qvn {

// Forces alarms for a test.
class TfrmAlarmTest : public PendingDialog {
    Q_OBJECT
public:
    explicit TfrmAlarmTest(QWidget* parent = nullptr);
};

} // namespace qvn
