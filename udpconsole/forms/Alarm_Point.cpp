/*
 * Operating settings dialog frame without controls; closing it resumes polling.
 */
#include "Alarm_Point.h"

namespace qvn::udp {

TfrmPoint_Setting::TfrmPoint_Setting(QWidget* parent) : UdpPendingDialog("frmPoint_Setting", QStringLiteral("운용/알람 설정 "), parent) {}

} // namespace qvn::udp
