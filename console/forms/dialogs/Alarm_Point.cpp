/*
 * Reads and writes every operating item and alarm limit of the controller through OperatingDialog,
 * which gets the item list from PointSettingItems. Two buttons are added to it. One ticks the
 * items through the shared item list. The other copies the Defaults table into the controls,
 * looking each control up by object name. The capacity and charge-limit lists are tied to their
 * activated signal, so only an operator's pick refreshes the charge-current display, not a value
 * set by code.
 */
#include "Alarm_Point.h"

#include "shared/forms/OperatingCatalogue.h"

#include <QComboBox>

namespace qvn {

namespace {

// Queue order: the OK visits the items in this order, and the pairs go out on the wire in the
// reverse order, one per echo.
QList<ItemDef> PointSettingItems() {
    using namespace reg;
    return OperatingItemList(
        {ChargeMode,         FloatVoltage,       EqualizeVoltage,    EqChargeCurrent,
         EqEndCurrent,       EqEndTime,          EqPeriod,           BattCapacity,
         ChargeLimit,        TempCompUse,        TempCompVolt,       TempCompCell,
         TempCompLow2,       TempCompHigh1,      AlarmSound,         DataLogPeriod,
         BlvdOffVoltage,     BattTestManual,     BattTestVoltage,    BattTestTime,
         BattTestPeriod,     BattTestStartMonth, BqlAction,          AcVoltHighLimit,
         AcVoltLowLimit,     DcVoltHighLimit,    DcVoltLowLimit,     BattVoltLowLimit,
         BattHighTemp1Limit, BattHighTemp2Limit, RackHighTempLimit,  DcOverVoltProtectLimit,
         DcOverCurrentLimit, DcLowCurrentLimit,  BattStringDevLimit, BqlAlarmClear,
         BqlCheckHour});
}

// One factory value, keyed by the object name of the control that shows it.
struct Default {
    // Looked up with findChild after a Latin-1 conversion, so it must equal the control's object
    // name exactly.
    const char* control;
    // Decoded as UTF-8. A list entry is chosen only when its text matches this string exactly.
    const char* text;
};

// The factory settings of a 48 V plant with a 150 Ah battery.
constexpr Default Defaults[] = {
    {"cbbCH_Mode", "Manual FL"},
    {"mskFLV", "54.0"},
    {"mskEQV", "54.0"},
    {"cbbB_CAPA", "150AH"},
    {"cbbCHLimit", "0.1 C"},
    {"mskECC", "15"},
    {"mskEEC", "7"},
    {"mskBET", "12"},
    {"mskEP", "90"},
    {"mskBTV", "46.0"},
    {"mskBTT", "3"},
    {"cbbBTP", "OFF"},
    {"mskTSM", "5"},
    {"mskTSD", "1"},
    {"mskTSH", "3"},
    {"mskACOV", "270"},
    {"mskACUV", "170"},
    {"mskDCOVP", "57.0"},
    {"mskDCOV", "57.0"},
    {"mskDCUV", "46.5"},
    {"mskDCOC", "105"},
    {"mskBLV", "44.0"},
    {"mskBOT1", "60"},
    {"mskBOT2", "60"},
    {"cbbLog_P", "OFF"},
    {"cbbTemp", "Unused"},
    {"mskTC_L2", "0.0"},
    {"mskTC_H1", "50.0"},
    {"mskTC_V", "3.0"},
    {"mskTC_Cell", "24"},
};

} // namespace

// OperatingDialog gets the form name, the caption and the item list. The extra buttons are then
// added in the order they appear.
TfrmPoint_Setting::TfrmPoint_Setting(TMain_Form& main, QWidget* parent)
    : OperatingDialog(main, "frmPoint_Setting", QStringLiteral("운용/알람 설정 "), PointSettingItems(),
                      parent) {
    auto* selectAll = new SpeedButton("FlatSpeedButton1", QStringLiteral("전체 선택 "), this);
    selectAll->onClick(this, &TfrmPoint_Setting::FlatSpeedButton1Click);
    auto* defaults = new SpeedButton("FlatSpeedButton2", QStringLiteral("기본값 "), this);
    defaults->onClick(this, &TfrmPoint_Setting::FlatSpeedButton2Click);
    addButton(selectAll);
    addButton(defaults);
    // The operator's choice only: the fill and the defaults set these lists without it.
    for (const char* list : {"cbbCHLimit", "cbbB_CAPA"})
        connect(findChild<QComboBox*>(QString::fromLatin1(list)), &QComboBox::activated, this,
                &TfrmPoint_Setting::cbbCHLimitChange);
}

// Ticks only. The values in the controls and the wire are left untouched.
void TfrmPoint_Setting::FlatSpeedButton1Click() {
    items.selectAll();
}

// Each name is tried as a SpinField first and then as a QComboBox, and a name that matches neither
// is skipped. findText returns -1 when no entry matches. For example, if cbbB_CAPA held no "150AH"
// entry, setCurrentIndex(-1) would leave that list with nothing chosen.
void TfrmPoint_Setting::FlatSpeedButton2Click() {
    for (const Default& value : Defaults) {
        const QString name = QString::fromLatin1(value.control);
        const QString text = QString::fromUtf8(value.text);
        if (auto* field = findChild<SpinField*>(name))
            field->setText(text);
        else if (auto* list = findChild<QComboBox*>(name))
            list->setCurrentIndex(list->findText(text));
    }
}

// Reached only through the activated signal of cbbCHLimit and cbbB_CAPA.
void TfrmPoint_Setting::cbbCHLimitChange() {
    ChLimit_Display();
}

} // namespace qvn
