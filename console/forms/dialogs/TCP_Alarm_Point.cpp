#include "TCP_Alarm_Point.h"

#include "shared/forms/OperatingCatalogue.h"

namespace qvn {

namespace {

// Queue order: the OK visits the items in this order, and the pairs go out on the wire in the
// reverse order, one per echo.
QList<ItemDef> TcpPointItems() {
    using namespace reg;
    QList<ItemDef> items =
        OperatingItemList({ChargeMode, FloatVoltage, EqualizeVoltage, BattCapacity, ChargeLimit, TempCompUse,
                           TempCompVolt, TempCompCell, TempCompLow2, TempCompHigh1, BattTestManual,
                           BattTestVoltage, BattTestTime, BqlAlarmClear, BqlCheckHour});
    // This dialog shows the BQL charge mode as "Auto", so an OK with the box ticked sends Auto.
    items.first().fields.first().fill = Fill::EntryElseFirst;
    return items;
}

} // namespace

TfrmTCP_Alarm_Point::TfrmTCP_Alarm_Point(TMain_Form& main, QWidget* parent)
    : OperatingDialog(main, "frmTCP_Alarm_Point", QStringLiteral("TCP_Battery Test"), TcpPointItems(),
                      parent) {}

} // namespace qvn
