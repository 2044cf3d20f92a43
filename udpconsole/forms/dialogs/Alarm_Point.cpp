#include "Alarm_Point.h"

#include "shared/controller/UdpPlaces.h"
#include "shared/forms/OperatingCatalogue.h"
#include "shared/platform/Timers.h"
#include "udpconsole/core/OperatePayload.h"
#include "udpconsole/forms/main/Main.h"

#include <QComboBox>

namespace qvn::udp {

namespace {

// The frame's items in mask order, as the controller console shows the same quantities.
QList<ItemDef> OperateItems() {
    QList<ItemDef> items;
    for (const Register& first : OperateItemRegisters)
        items.append(OperatingItem(first));
    return items;
}

} // namespace

TfrmPoint_Setting::TfrmPoint_Setting(TMain_Form& mainForm, QWidget* parent)
    : OperatingForm("frmPoint_Setting", QStringLiteral("운용/알람 설정 "), OperateItems(), parent),
      main(mainForm), openedInSession(mainForm.state.OperatorSession) {
    // The operator's choice only: the fill sets these lists without it.
    for (const char* list : {"cbbCHLimit", "cbbB_CAPA"})
        connect(findChild<QComboBox*>(QString::fromLatin1(list)), &QComboBox::activated, this,
                &TfrmPoint_Setting::cbbCHLimitChange);
    Point_Display();
}

void TfrmPoint_Setting::Point_Display() {
    showRegisters(RegistersFromSettingWords(main.LastStatus.SettingWords));
}

void TfrmPoint_Setting::cbbCHLimitChange() {
    ChLimit_Display();
}

void TfrmPoint_Setting::BitBtnOKClick() {
    // Lists without a chosen entry (a charge mode or capacity the status held outside the list,
    // the test command before a choice) are left out: their index would go out as garbage.
    const QByteArray payload = OperateSetPayload(items.build());
    items.untickAll();
    if (payload.isEmpty() || !main.MaySendSetting(openedInSession))
        return;
    main.state.OperateSetData = payload;
    main.state.RectMode = rect_mode::OperateSetting;
}

void TfrmPoint_Setting::BitBtnCancelClick() {
    EnableTimer(*main.Timer1);
    main.state.RectMode = rect_mode::Poll;
}

void TfrmPoint_Setting::FormClose() {
    if (main.state.RectMode == rect_mode::Paused)
        main.state.RectMode = rect_mode::Poll;
}

} // namespace qvn::udp
