/*
 * Constructs a PendingDialog named "frmTCP_Alarm_Point" whose caption reads "TCP_Battery Test".
 */
#include "TCP_Alarm_Point.h"

namespace qvn {

TfrmTCP_Alarm_Point::TfrmTCP_Alarm_Point(QWidget* parent)
    : PendingDialog("frmTCP_Alarm_Point", QStringLiteral("TCP_Battery Test"), parent) {}

} // namespace qvn
