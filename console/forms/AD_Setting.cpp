/*
 * Constructs the dialog as a PendingDialog with object name frmSetting and its caption.
 */
#include "AD_Setting.h"

namespace qvn {

TfrmSetting::TfrmSetting(QWidget* parent)
    : PendingDialog("frmSetting", QStringLiteral("계측값 설정 "), parent) {}

} // namespace qvn
