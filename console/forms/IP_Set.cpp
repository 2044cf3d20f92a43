/*
 * Constructs the dialog as a PendingDialog with object name frmIPSetting and its caption.
 */
#include "IP_Set.h"

namespace qvn {

TfrmIPSetting::TfrmIPSetting(QWidget* parent)
    : PendingDialog("frmIPSetting", QStringLiteral("IP 설정 "), parent) {}

} // namespace qvn
