#include "Define.h"

namespace qvn {

TfrmDefine::TfrmDefine(QWidget* parent)
    : NamedDialog("frmDefine", QStringLiteral("경보접점 알람설정 "), parent) {}

} // namespace qvn
