/*
 * Constructs the dialog as a PendingDialog with object name frmEventHistory and its caption.
 */
#include "Event_hist.h"

namespace qvn {

TfrmEventHistory::TfrmEventHistory(QWidget* parent)
    : PendingDialog("frmEventHistory", QStringLiteral("이력 데이터 "), parent) {}

} // namespace qvn
