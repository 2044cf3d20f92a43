#include "Control.h"

namespace qvn {

TfrmControl::TfrmControl(QWidget* parent)
    : NamedDialog("frmControl", QStringLiteral("제어보드 리셋 "), parent) {}

} // namespace qvn
