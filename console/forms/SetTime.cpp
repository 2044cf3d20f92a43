/*
 * Constructs the date and time dialog as a PendingDialog named "frmSetTime" with its caption.
 */
#include "SetTime.h"

namespace qvn {

TfrmSetTime::TfrmSetTime(QWidget* parent)
    : PendingDialog("frmSetTime", QStringLiteral("날짜/시간 설정 "), parent) {}

} // namespace qvn
