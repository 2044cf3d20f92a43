/*
 * Constructs the dialog as a PendingDialog with object name frmAlarmTest and its caption.
 */
#include "Alarm_Test.h"

namespace qvn {

TfrmAlarmTest::TfrmAlarmTest(QWidget* parent)
    : PendingDialog("frmAlarmTest", QStringLiteral("경보 시험 "), parent) {}

} // namespace qvn
