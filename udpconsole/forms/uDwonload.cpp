/*
 * Constructs the download dialog on UdpPendingDialog with its object name and caption.
 */
#include "uDwonload.h"

namespace qvn::udp {

TfrmDownload::TfrmDownload(QWidget* parent)
    : UdpPendingDialog("frmDownload", QStringLiteral("프로그램 업데이트"), parent) {}

} // namespace qvn::udp
