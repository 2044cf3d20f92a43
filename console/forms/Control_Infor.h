#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// The controller's identity record.
class TfrmSiteSet : public NamedDialog {
    Q_OBJECT
public:
    explicit TfrmSiteSet(QWidget* parent = nullptr);
};

} // namespace qvn
