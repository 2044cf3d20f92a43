/*
 * ACL settings dialog frame without controls; closing it resumes polling.
 */
#include "ACL_Set.h"

namespace qvn::udp {

TfrmACLSetting::TfrmACLSetting(QWidget* parent)
    : UdpPendingDialog("frmACLSetting", QStringLiteral("ACL 설정 "), parent) {}

} // namespace qvn::udp
