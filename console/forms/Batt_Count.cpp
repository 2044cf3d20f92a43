/*
 * Constructs the dialog as a PendingDialog with object name frmBatt_Count and its caption.
 */
#include "Batt_Count.h"

namespace qvn {

TfrmBatt_Count::TfrmBatt_Count(QWidget* parent)
    : PendingDialog("frmBatt_Count", QStringLiteral("BQL 카운트 히든 변경 "), parent) {}

} // namespace qvn
