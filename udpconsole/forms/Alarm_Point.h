/*
 * Declares the operating settings dialog, a frame that resumes polling when closed.
 */
#pragma once

#include "UdpPendingDialog.h"

namespace qvn::udp {

// Operating settings.
class TfrmPoint_Setting : public UdpPendingDialog {
    Q_OBJECT
public:
    explicit TfrmPoint_Setting(QWidget* parent = nullptr);
};

} // namespace qvn::udp
