#pragma once

#include "shared/forms/HistoryWindow.h"

namespace qvn {

// The history window of the event log.
class TfrmEventHistory : public HistoryWindow {
    Q_OBJECT
public:
    explicit TfrmEventHistory(QWidget* parent = nullptr);
};

} // namespace qvn
