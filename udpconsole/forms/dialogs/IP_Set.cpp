// The IP settings dialog.
#include "IP_Set.h"

#include "shared/forms/Named.h"
#include "shared/forms/OctetRow.h"
#include "shared/forms/SpeedButton.h"
#include "udpconsole/core/IPSetPayload.h"
#include "udpconsole/forms/main/Main.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvn::udp {

namespace {

// The group's edits when its box is ticked, else the octets kept at the fill: edits changed in a
// group left unticked are not sent.
OctetTexts Chosen(const QCheckBox* box, const std::array<QLineEdit*, 4>& edits, const OctetTexts& kept) {
    return box->isChecked() ? EditTexts(edits) : kept;
}

// The edits show text's octets, which the dialog keeps; an empty text leaves both as they are.
void ShowAddress(const QString& text, const std::array<QLineEdit*, 4>& edits, OctetTexts& kept) {
    if (KeepDottedParts(text, kept))
        ShowTexts(edits, kept);
}

} // namespace

TfrmIPSetting::TfrmIPSetting(TMain_Form& mainForm, QWidget* parent)
    : SettingsDialog("frmIPSetting", QStringLiteral("IP 설정 "), parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {
    buildForm();
    bbtnOK->onClick(this, &TfrmIPSetting::bbtnOKClick);
    BitBtn2->onClick(this, &TfrmIPSetting::BitBtn2Click);
    IPSet_Display();
}

void TfrmIPSetting::buildForm() {
    FlatGroupBox1 = Named<QGroupBox>(QStringLiteral("FlatGroupBox1"), QStringLiteral("IP 설정 "), this);
    auto* grid = new QGridLayout(FlatGroupBox1);
    const auto addGroup = [&](QCheckBox*& box, const char* name, const QString& caption, const QString& edits,
                              std::array<QLineEdit*, 4>& octets) {
        box = Named<QCheckBox>(QString::fromLatin1(name), caption, FlatGroupBox1);
        const int line = grid->rowCount();
        grid->addWidget(box, line, 0);
        grid->addWidget(LeftOctetRow(edits, octets, FlatGroupBox1), line, 1);
    };
    addGroup(cbIP_SET_EN, "cbIP_SET_EN", QStringLiteral("정류기 IP 주소"), QStringLiteral("edtIP"), edtIP);
    addGroup(cbGW_SET_EN, "cbGW_SET_EN", QStringLiteral("GATEWAY"), QStringLiteral("edtGW"), edtGW);
    addGroup(cbSM_SET_EN, "cbSM_SET_EN", QStringLiteral("SUBNET MASK"), QStringLiteral("edtSM"), edtSM);

    bbtnOK = new SpeedButton("bbtnOK", QStringLiteral("설정 "), this);
    BitBtn2 = new SpeedButton("BitBtn2", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOK);
    buttons->addWidget(BitBtn2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(FlatGroupBox1);
    column->addLayout(buttons);
}

void TfrmIPSetting::IPSet_Display() {
    const StatusDialogValues& status = main.LastStatus;
    IPSetKept& kept = main.ipSetKept;
    ShowAddress(status.IpText, edtIP, kept.IpOctets);
    ShowAddress(status.GatewayText, edtGW, kept.GatewayOctets);
    ShowAddress(status.SubnetText, edtSM, kept.SubnetOctets);
}

void TfrmIPSetting::bbtnOKClick() {
    const IPSetKept& kept = main.ipSetKept;
    // All twelve octets are converted, ticked or not, before anything changes.
    const QByteArray payload =
        IPSetPayload(Chosen(cbIP_SET_EN, edtIP, kept.IpOctets), Chosen(cbSM_SET_EN, edtSM, kept.SubnetOctets),
                     Chosen(cbGW_SET_EN, edtGW, kept.GatewayOctets));
    const bool ticked = cbIP_SET_EN->isChecked() || cbGW_SET_EN->isChecked() || cbSM_SET_EN->isChecked();
    for (QCheckBox* box : {cbIP_SET_EN, cbGW_SET_EN, cbSM_SET_EN})
        box->setChecked(false);
    if (!ticked || !main.MaySendSetting(openedInSession))
        return;
    // The next tick sends it; an OK before that tick replaces it.
    main.state.IPSetData = payload;
    main.state.RectMode = rect_mode::IpSetting;
}

void TfrmIPSetting::BitBtn2Click() {
    main.giveLinkBack();
}

void TfrmIPSetting::FormClose() {
    main.giveLinkBack();
}

} // namespace qvn::udp
