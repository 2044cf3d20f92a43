#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// Forces alarms for a test.
class TfrmAlarmTest : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmAlarmTest(QWidget* parent = nullptr);
};

} // namespace qvn
