/*
 * Constructs the dialog as a PendingDialog with object name frmAC_Count and its caption.
 */
#include "AC_Count.h"

namespace qvn {

TfrmAC_Count::TfrmAC_Count(QWidget* parent)
    : PendingDialog("frmAC_Count", QStringLiteral("BQL 카운트 변경 "), parent) {}

} // namespace qvn
