#include "u_hist.h"

namespace qvn {

TfrmHistory::TfrmHistory(QWidget* parent)
    : NamedDialog("frmHistory", QStringLiteral("이력 데이터 "), parent) {}

} // namespace qvn
