/*
 * Constructs the dialog as a PendingDialog with object name frmInitial and its caption.
 */
#include "Initial.h"

namespace qvn {

TfrmInitial::TfrmInitial(QWidget* parent)
    : PendingDialog("frmInitial", QStringLiteral("이력 초기화 "), parent) {}

} // namespace qvn
