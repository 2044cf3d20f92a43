/*
 * Constructs the dialog as a PendingDialog with object name frmAlarmDefine and its caption.
 */
#include "Alarm_Define.h"

namespace qvn {

TfrmAlarmDefine::TfrmAlarmDefine(QWidget* parent)
    : PendingDialog("frmAlarmDefine", QStringLiteral("알람 설정 "), parent) {}

} // namespace qvn
