/*
 * Constructs the dialog as a PendingDialog with object name frmACLSetting and its caption.
 */
#include "ACL_Set.h"

namespace qvn {

TfrmACLSetting::TfrmACLSetting(QWidget* parent)
    : PendingDialog("frmACLSetting", QStringLiteral("ACL 설정 "), parent) {}

} // namespace qvn
