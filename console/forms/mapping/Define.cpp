/*
 * Edits the alarms mapped onto one dry contact. The window shows the mapping, and Save collects
 * the ticked positions of each alarm group into the contact's entry of the main form's edit map.
 * Save is enabled only on the serial link.
 */
#include "Define.h"

#include "console/forms/main/Main.h"
#include "console/core/DryContacts.h"
#include "shared/forms/AlarmCheckLists.h"
#include "shared/forms/SpeedButton.h"

namespace qvn {

TfrmDefine::TfrmDefine(TMain_Form& mainForm, QWidget* parent)
    : MappingWindow(mainForm, "frmDefine", QStringLiteral("경보접점 알람설정 "), parent) {
    BitBtnOK = new SpeedButton("BitBtnOK", QStringLiteral("저장 "), this, ModalResult::Ok);
    BitBtnOK->onClick(this, &TfrmDefine::BitBtnOKClick);
    addButton(BitBtnOK);
    FormCreate();
}

void TfrmDefine::FormCreate() {
    showMapping();
    // On TCP the contact goes out with the mapping last read.
    BitBtnOK->setEnabled(main.state.ConnMode == ConnSerial);
}

void TfrmDefine::BitBtnOKClick() {
    QList<MappedAlarm> ticked;
    // The list is built group by group in AlarmGroups order, each group's positions in the order
    // tickedPositions returns them.
    for (AlarmGroup group : AlarmGroups)
        for (int position : lists->tickedPositions(group))
            ticked.append({int(group), position});
    StoreMapping(ticked, main.state.DryContactEditMap[size_t(contactIndex())]);
}

} // namespace qvn
