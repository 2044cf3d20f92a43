// The history clear dialog.
#include "Initial.h"

#include "console/core/ModbusFrame.h"
#include "console/forms/main/Main.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/TabOrder.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvn {

namespace {

// The histories by item index; the event log is offered from the admin level on.
const QStringList ItemTexts{QStringLiteral("알람이력"), QStringLiteral("데이터 이력"),
                            QStringLiteral("이벤트이력")};
// Operators below level 1 or 2 get only the first two items, the alarm and data histories, not the
// event log.
constexpr int UserItems = 2;
// Passed as the sub-operation of every clear request, whatever the history chosen.
constexpr int ClearSubOperation = 3;

} // namespace

TfrmInitial::TfrmInitial(TMain_Form& main, QWidget* parent)
    : SettingsDialog("frmInitial", QStringLiteral("이력 초기화 "), parent), main(main),
      openedInSession(main.state.OperatorSession) {
    // buildForm must run first: FormCreate adds the items to rgInitial's layout and rgItems and
    // chains Tab through the OK and Cancel buttons, which must all exist by then.
    buildForm();
    FormCreate();
}

void TfrmInitial::buildForm() {
    auto* column = new QVBoxLayout(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAttribute(Qt::WA_StyledBackground);
    Panel1->setStyleSheet(QStringLiteral("QWidget#Panel1 { background-color: #A6CAF0; }"));
    auto* panelLayout = new QVBoxLayout(Panel1);
    rgInitial = new QGroupBox(QStringLiteral("이력 초기화 "), Panel1);
    rgInitial->setObjectName(QStringLiteral("rgInitial"));
    rgInitial->setStyleSheet(
        QStringLiteral("QGroupBox#rgInitial { background-color: #A6CAF0; border: 1px solid "
                       "#000080; margin-top: 1.2em; padding: 6px; }"
                       "QGroupBox#rgInitial::title { subcontrol-origin: margin; left: 8px; }"));
    // The layout is not kept; FormCreate reaches it through rgInitial->layout().
    new QVBoxLayout(rgInitial);
    // A button group is exclusive by default, so at most one item is checked and checkedId names
    // it.
    rgItems = new QButtonGroup(this);
    panelLayout->addWidget(rgInitial);
    column->addWidget(Panel1, 1);

    auto* buttons = new QHBoxLayout;
    BitBtnI_OK = new SpeedButton("BitBtnI_OK", QStringLiteral("설정 "), this);
    BitBtnI_Cancel = new SpeedButton("BitBtnI_Cancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    buttons->addStretch(1);
    buttons->addWidget(BitBtnI_OK);
    buttons->addWidget(BitBtnI_Cancel);
    column->addLayout(buttons);

    BitBtnI_OK->onClick(this, &TfrmInitial::BitBtnI_OKClick);
    BitBtnI_Cancel->onClick(this, &TfrmInitial::BitBtnI_CancelClick);
    // idClicked also fires for the click chooseItem makes, so choosing in code enables the OK as
    // the operator's click does.
    connect(rgItems, &QButtonGroup::idClicked, this, [this] { rgInitialClick(); });
}

void TfrmInitial::FormCreate() {
    // Level 1 or 2 gets all three items; any other level, such as 3, gets two.
    const int items =
        main.state.OperatorLevel == 1 || main.state.OperatorLevel == 2 ? int(ItemTexts.size()) : UserItems;
    for (int index = 0; index < items; ++index) {
        auto* item = new QRadioButton(ItemTexts[index], rgInitial);
        item->setObjectName(QStringLiteral("rgInitialItem%1").arg(index));
        rgInitial->layout()->addWidget(item);
        rgItems->addButton(item, index);
    }
    // The items, made after the buttons, come before them for Tab as they do on the screen.
    QList<QWidget*> chain;
    // The group lists its buttons in the order they were added, which is item index order.
    for (QAbstractButton* item : rgItems->buttons())
        chain << item;
    ChainTabOrder(chain << BitBtnI_OK << BitBtnI_Cancel);
    // The dialog is sized again once it holds its two or three items.
    adjustSize();
}

int TfrmInitial::itemIndex() const {
    return rgItems->checkedId();
}

int TfrmInitial::itemCount() const {
    return int(rgItems->buttons().size());
}

void TfrmInitial::chooseItem(int index) {
    // An index with no button, such as 2 when only two items are offered, does nothing.
    if (QAbstractButton* item = rgItems->button(index))
        item->click();
}

void TfrmInitial::rgInitialClick() {
    BitBtnI_OK->setEnabled(true);
}

void TfrmInitial::BitBtnI_OKClick() {
    const int index = itemIndex();
    // With no item chosen, nothing is sent and the operator is not told.
    if (index < 0 || !main.MayWrite(openedInSession))
        return;
    // 01 41 00 02 kind 03: the clear request of history index + 1.
    const QByteArray pdu = CommandPdu(FC_LOG, index + 1, ClearSubOperation, AbsentByte);
    main.SendRecordFrame(pdu);
}

void TfrmInitial::BitBtnI_CancelClick() {
    main.giveLinkBack();
}

void TfrmInitial::FormClose() {
    // The link is given back only while the mode its opener set still holds; in any other mode it
    // is left alone.
    if (main.state.RectMode == rect_mode::HistoryClear)
        main.giveLinkBack();
}

} // namespace qvn
