#include "uMsg.h"

namespace qvn {

TfrmMsg::TfrmMsg(QWidget* parent) : NamedDialog("frmMsg", QStringLiteral("QVN-7180"), parent) {}

} // namespace qvn
