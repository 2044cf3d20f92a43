/*
 * Constructs the dialog as a PendingDialog with object name frmPoint_Setting and its caption.
 */
#include "Alarm_Point.h"

namespace qvn {

TfrmPoint_Setting::TfrmPoint_Setting(QWidget* parent)
    : PendingDialog("frmPoint_Setting", QStringLiteral("운용/알람 설정 "), parent) {}

} // namespace qvn
