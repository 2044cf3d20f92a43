/*
 * Constructs the rectifier-unit dialog as a PendingDialog with object name "frmRect" and its
 * caption.
 */
#include "Rectifier.h"

namespace qvn {

TfrmRect::TfrmRect(QWidget* parent) : PendingDialog("frmRect", QStringLiteral("정류유니트 관리 "), parent) {}

} // namespace qvn
