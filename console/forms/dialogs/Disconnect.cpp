/*
 * Confirms a disconnect or a logout, chosen by main.state.ConfirmKind: 1 is disconnect and 2 is
 * logout. While the dialog is open, Timer1 is stopped. OK gates the menus for the kind, starts a
 * new operator session, closes both the serial port and the TCP link, and ends pending writes. It
 * then greys the connect panel, hides the status page and clears ConfirmKind. Every close that did
 * not come through OK starts Timer1 again.
 */
#include "Disconnect.h"
#include "shared/forms/PlainButton.h"

#include "console/forms/main/Main.h"
#include "console/forms/main/MenuGating.h"
#include "shared/platform/PanelColor.h"
#include "shared/platform/Timers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qvn {

namespace {
constexpr quint8 ConfirmDisconnect = 1;
constexpr quint8 ConfirmLogout = 2;
} // namespace

TOutMessage::TOutMessage(TMain_Form& main, QWidget* parent)
    : NamedDialog("OutMessage", QStringLiteral("주의 "), parent), main(main) {
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    Label1 = new QLabel(QStringLiteral("정말 실행하겠습니까 ?"), GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    auto* inside = new QVBoxLayout(GroupBox1);
    inside->addWidget(Label1);

    BitBtnI_OK = PlainButton("BitBtnI_OK", QStringLiteral("예 "), this);
    BitBtnI_Cancel = PlainButton("BitBtnI_Cancel", QStringLiteral("나가기 "), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnI_OK);
    buttons->addWidget(BitBtnI_Cancel);
    auto* column = new QVBoxLayout(this);
    column->addWidget(GroupBox1);
    column->addLayout(buttons);

    connect(BitBtnI_OK, &QPushButton::clicked, this, &TOutMessage::BitBtnI_OKClick);
    connect(BitBtnI_Cancel, &QPushButton::clicked, this, &TOutMessage::BitBtnI_CancelClick);
    FormCreate();
}

void TOutMessage::FormCreate() {
    // Any other kind leaves the frame without a title.
    if (main.state.ConfirmKind == ConfirmDisconnect)
        GroupBox1->setTitle(QStringLiteral("Disconnect"));
    else if (main.state.ConfirmKind == ConfirmLogout)
        GroupBox1->setTitle(QStringLiteral("Logout"));
    DisableTimer(*main.Timer1);
}

void TOutMessage::BitBtnI_OKClick() {
    switch (main.state.ConfirmKind) {
    case ConfirmDisconnect:
        GateOnDisconnect(main.menu);
        break;
    case ConfirmLogout:
        main.state.LoggedIn = 0;
        GateOnLogout(main.menu);
        break;
    // An unknown kind still tears both links down; it only gates off the commands.
    default:
        GateOffCommands(main.menu);
        break;
    }
    // The dialogs opened for the operator or the link that is gone write no more.
    main.NewOperatorSession();
    main.ComPort11->close();
    main.IdTCPClient1->disconnectFromHost();
    main.EndWritesOnLinkLoss();
    SetPanelColor(*main.pnlConnect, Colors::Gray);
    main.hideStatusPage();
    // Cleared so the next dialog opened without a kind shows no title.
    main.state.ConfirmKind = 0;
    // Set before accept, because accept reaches done; without it, done would restart the timer
    // after a disconnect.
    confirmed = true;
    accept();
}

void TOutMessage::BitBtnI_CancelClick() {
    reject();
}

// Both accept and reject end here, so the timer decision covers every way of closing.
void TOutMessage::done(int result) {
    if (!confirmed)
        EnableTimer(*main.Timer1);
    NamedDialog::done(result);
}

} // namespace qvn
