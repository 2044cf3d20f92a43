#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn {

// A dialog whose controls are not built yet: it shows its frame, and closing it gives the link
// back to polling as the dialogs' own close handlers do (Timer1 on, RectMode 0, a send due), so
// opening it never leaves polling paused.
class PendingDialog : public NamedDialog {
    Q_OBJECT
public:
    using NamedDialog::NamedDialog;

    void done(int result) override;
};

} // namespace qvn
