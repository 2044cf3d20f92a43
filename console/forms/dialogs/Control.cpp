// The controller reset dialog.
#include "Control.h"

#include "console/core/RegisterMap.h"
#include "console/forms/widgets/RadioGroup.h"
#include "shared/forms/SpeedButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qvn {

namespace {
// The command value written to ControlCommand for a reset.
constexpr int ControllerReset = 1;
} // namespace

TfrmControl::TfrmControl(TMain_Form& mainForm, QWidget* parent)
    : RegisterDialog(mainForm, "frmControl", QStringLiteral("제어보드 리셋 "), parent) {
    // Its single item works as a confirmation; clicking it is what enables "설정 ".
    rgInitial = new RadioGroup("rgInitial", QStringLiteral("제어보드 리셋 "), this);
    rgInitial->setItems({QStringLiteral("정말 실행하시겠습니까?")});
    connect(rgInitial, &RadioGroup::itemClicked, this, &TfrmControl::rgInitialClick);

    BitBtnOK = new SpeedButton("BitBtnOK", QStringLiteral("설정 "), this);
    BitBtnOK->setEnabled(false);
    BitBtnOK->onClick(this, &TfrmControl::BitBtnOKClick);
    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    BitBtnCancel->onClick(this, &TfrmControl::BitBtnCancelClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(rgInitial);
    column->addLayout(buttons);
}

void TfrmControl::rgInitialClick() {
    BitBtnOK->setEnabled(true);
}

void TfrmControl::BitBtnOKClick() {
    // A refusal returns before the choice is cleared, so the button stays enabled for another try.
    if (!mayWrite())
        return;
    writeBatch({{reg::ControlCommand.number, ControllerReset}});
    // Runs only after writeBatch returns, so a LinkError leaves the choice and the button as they
    // were.
    rgInitial->setItemIndex(-1);
    BitBtnOK->setEnabled(false);
}

void TfrmControl::BitBtnCancelClick() {
    leave();
}

} // namespace qvn
