/*
 * Constructs the dialog as a PendingDialog with object name frmSiteSet and its caption.
 */
#include "Control_Infor.h"

namespace qvn {

TfrmSiteSet::TfrmSiteSet(QWidget* parent)
    : PendingDialog("frmSiteSet", QStringLiteral("제어유니트 관리 "), parent) {}

} // namespace qvn
