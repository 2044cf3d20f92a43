#pragma once

#include "shared/forms/NamedDialog.h"

namespace qvn::udp {

// A dialog of the UDP console whose controls are not built yet: it shows its frame, and
// closing it lets the status polling go on, as the dialogs' own close handlers do.
class UdpPendingDialog : public NamedDialog {
    Q_OBJECT
public:
    using NamedDialog::NamedDialog;

    void done(int result) override;
};

} // namespace qvn::udp
