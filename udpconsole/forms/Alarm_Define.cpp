/*
 * Alarm settings dialog frame without controls; closing it resumes polling.
 */
#include "Alarm_Define.h"

namespace qvn::udp {

TfrmAlarmDefine::TfrmAlarmDefine(QWidget* parent)
    : UdpPendingDialog("frmAlarmDefine", QStringLiteral("알람 설정 "), parent) {}

} // namespace qvn::udp
