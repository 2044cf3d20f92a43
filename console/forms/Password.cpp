/*
 * Constructs the dialog as a NamedDialog with object name frmRecControl and its caption.
 */
#include "Password.h"

namespace qvn {

TfrmRecControl::TfrmRecControl(QWidget* parent)
    : NamedDialog("frmRecControl", QStringLiteral("로그인 "), parent) {}

} // namespace qvn
