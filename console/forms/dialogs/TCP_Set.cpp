/*
 * Gives the TCP remote settings dialog its form name and caption.
 */
#include "TCP_Set.h"

namespace qvn {

TfrmTCP_Set::TfrmTCP_Set(QWidget* parent)
    : PendingDialog("frmTCP_Set", QStringLiteral("TCP_원격 설정"), parent) {}

} // namespace qvn
