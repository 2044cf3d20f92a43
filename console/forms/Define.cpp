/*
 * Constructs the dialog as a PendingDialog with object name frmDefine and its caption.
 */
#include "Define.h"

namespace qvn {

TfrmDefine::TfrmDefine(QWidget* parent)
    : PendingDialog("frmDefine", QStringLiteral("경보접점 알람설정 "), parent) {}

} // namespace qvn
