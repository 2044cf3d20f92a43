/*
 * Constructs the dialog as a NamedDialog with object name frmComPort and its caption.
 */
#include "Port.h"

namespace qvn {

TfrmComPort::TfrmComPort(QWidget* parent) : NamedDialog("frmComPort", QStringLiteral("접속 "), parent) {}

} // namespace qvn
