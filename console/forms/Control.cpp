/*
 * Constructs the dialog as a PendingDialog with object name frmControl and its caption.
 */
#include "Control.h"

namespace qvn {

TfrmControl::TfrmControl(QWidget* parent)
    : PendingDialog("frmControl", QStringLiteral("제어보드 리셋 "), parent) {}

} // namespace qvn
