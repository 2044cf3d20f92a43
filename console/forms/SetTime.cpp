#include "SetTime.h"

namespace qvn {

TfrmSetTime::TfrmSetTime(QWidget* parent)
    : NamedDialog("frmSetTime", QStringLiteral("날짜/시간 설정 "), parent) {}

} // namespace qvn
