/*
 * IP settings dialog frame without controls; closing it resumes polling.
 */
#include "IP_Set.h"

namespace qvn::udp {

TfrmIPSetting::TfrmIPSetting(QWidget* parent)
    : UdpPendingDialog("frmIPSetting", QStringLiteral("IP 설정 "), parent) {}

} // namespace qvn::udp
