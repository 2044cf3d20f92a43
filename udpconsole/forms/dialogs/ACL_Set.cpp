// The ACL settings dialog.
#include "ACL_Set.h"

#include "shared/forms/AclFields.h"
#include "shared/forms/Named.h"
#include "shared/forms/OctetRow.h"
#include "shared/forms/SpeedButton.h"
#include "shared/platform/Notifier.h"
#include "udpconsole/core/AclSetPayload.h"
#include "udpconsole/forms/main/Main.h"
#include "udpconsole/forms/main/UdpStatusPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvn::udp {

namespace {

// A range's start (0) or end (1) edits.
std::array<QLineEdit*, 4> Octets(const std::array<QLineEdit*, 8>& range, int end) {
    // The eight edits hold the start octets first: end 0 picks indices 0 to 3, end 1 picks 4 to 7.
    return {range[size_t(end * 4)], range[size_t(end * 4 + 1)], range[size_t(end * 4 + 2)],
            range[size_t(end * 4 + 3)]};
}

} // namespace

// The session is taken from the state at opening and later handed to MaySendSetting; the form is
// built before the buttons are wired, and the fill runs last, once every edit exists.
TfrmACLSetting::TfrmACLSetting(TMain_Form& mainForm, QWidget* parent)
    : SettingsDialog("frmACLSetting", QStringLiteral("ACL 설정 "), parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {
    buildForm();
    bbtnOK->onClick(this, &TfrmACLSetting::bbtnOKClick);
    BitBtn2->onClick(this, &TfrmACLSetting::BitBtn2Click);
    ACLSet_Display();
}

void TfrmACLSetting::buildForm() {
    FlatGroupBox3 = Named<QGroupBox>(QStringLiteral("FlatGroupBox3"), QStringLiteral("ACL 설정 "), this);
    auto* grid = new QGridLayout(FlatGroupBox3);
    const auto box = [this](const QString& name, const QString& caption) {
        return Named<QCheckBox>(name, caption, FlatGroupBox3);
    };

    cbACL_SET_EN = box(QStringLiteral("cbACL_SET_EN"), QStringLiteral("ACL 사용(공인망) / 미사용(QXR망) "));
    cbbACL = Named<QComboBox>(QStringLiteral("cbbACL"), FlatGroupBox3);
    cbbACL->addItems({QStringLiteral("미사용"), QStringLiteral("사용")});
    // No entry is chosen until ACLSet_Display picks one from the last status.
    cbbACL->setCurrentIndex(-1);
    grid->addWidget(cbACL_SET_EN, 0, 0);
    grid->addWidget(cbbACL, 0, 1, Qt::AlignLeft);

    // Row 0 holds the ACL use and row n+1 holds range n; AclRangeRow gets the eight slots of
    // edtACL[n] for that range's edits.
    for (int n = 0; n < AclRangeCount; ++n) {
        const QString number = QString::number(n + 1);
        cbACL_SET_ENn[size_t(n)] =
            box(QStringLiteral("cbACL%1_SET_EN").arg(number), QStringLiteral("#") + number);
        grid->addWidget(cbACL_SET_ENn[size_t(n)], 1 + n, 0);
        grid->addLayout(AclRangeRow(n + 1, edtACL[size_t(n)].data(), FlatGroupBox3), 1 + n, 1);
    }

    cbDeviceID = box(QStringLiteral("cbDeviceID"), QStringLiteral("장비 ID "));
    edtDeviceID = DeviceIdEdit(FlatGroupBox3);
    auto* deviceRow = new QHBoxLayout;
    deviceRow->addWidget(edtDeviceID);
    deviceRow->addWidget(new QLabel(QStringLiteral("10자리 입력 "), FlatGroupBox3));
    deviceRow->addStretch();
    // With five ranges the device ID takes row 6, below the last range.
    const int deviceLine = 1 + AclRangeCount;
    grid->addWidget(cbDeviceID, deviceLine, 0);
    grid->addLayout(deviceRow, deviceLine, 1);

    bbtnOK = new SpeedButton("bbtnOK", QStringLiteral("설정 "), this);
    BitBtn2 = new SpeedButton("BitBtn2", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOK);
    buttons->addWidget(BitBtn2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(FlatGroupBox3);
    column->addLayout(buttons);
}

// The ACL use, the device ID and one box per range; an OK that builds its payload unticks all of
// them.
QList<QCheckBox*> TfrmACLSetting::boxes() const {
    QList<QCheckBox*> all{cbACL_SET_EN, cbDeviceID};
    for (QCheckBox* range : cbACL_SET_ENn)
        all << range;
    return all;
}

void TfrmACLSetting::ACLSet_Display() {
    const StatusDialogValues& status = main.LastStatus;
    ACLSetKept& kept = main.aclSetKept;
    // The device ID comes from the status page and is kept, so an OK with cbDeviceID unticked
    // sends this text unchanged.
    kept.DeviceIdText = main.TabSheet1->edtDeviceID->text();
    edtDeviceID->setText(kept.DeviceIdText);
    // Any nonzero LastAclEnable shows entry 1, and zero shows entry 0.
    cbbACL->setCurrentIndex(status.LastAclEnable != 0 ? 1 : 0);
    for (int n = 0; n < AclRangeCount; ++n) {
        const auto& edits = edtACL[size_t(n)];
        // Range n's start text is AclRangeTexts[2n] and its end text is [2n+1], so range 2 reads
        // texts 4 and 5; the edits change only when KeepDottedParts returns true and are otherwise
        // left untouched.
        if (KeepDottedParts(status.AclRangeTexts[size_t(2 * n)], kept.AclStartOctets[size_t(n)]))
            ShowTexts(Octets(edits, 0), kept.AclStartOctets[size_t(n)]);
        if (KeepDottedParts(status.AclRangeTexts[size_t(2 * n + 1)], kept.AclEndOctets[size_t(n)]))
            ShowTexts(Octets(edits, 1), kept.AclEndOctets[size_t(n)]);
    }
}

QString TfrmACLSetting::refusal() const {
    // Without a choice the list's index -1 would go out as "-1", two bytes where one belongs.
    if (cbACL_SET_EN->isChecked() && cbbACL->currentIndex() < 0)
        return AclUseNotChosen;
    // Any other length moves the end of the frame; the controller stores digits only.
    const bool deviceIdFits = cbDeviceID->isChecked() ? IsDeviceIdText(edtDeviceID->text())
                                                      : main.aclSetKept.DeviceIdText.size() == DeviceIdLength;
    if (!deviceIdFits)
        return DeviceIdRefused;
    return {};
}

void TfrmACLSetting::bbtnOKClick() {
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        Notifier::current().message(refused);
        return;
    }
    const ACLSetKept& kept = main.aclSetKept;
    AclSetParts parts;
    parts.aclEnableTicked = cbACL_SET_EN->isChecked();
    // A ticked use sends the list index, 0 or 1; an unticked one repeats the last status's value.
    parts.AclEnable = parts.aclEnableTicked ? cbbACL->currentIndex() : main.LastStatus.LastAclEnable;
    for (int n = 0; n < AclRangeCount; ++n) {
        const size_t i = size_t(n);
        parts.rangeTicked[i] = cbACL_SET_ENn[i]->isChecked();
        // An unticked range repeats the octets kept at the fill, so every range is in the frame
        // whether it is ticked or not.
        parts.starts[i] = parts.rangeTicked[i] ? EditTexts(Octets(edtACL[i], 0)) : kept.AclStartOctets[i];
        parts.ends[i] = parts.rangeTicked[i] ? EditTexts(Octets(edtACL[i], 1)) : kept.AclEndOctets[i];
    }
    parts.deviceIdTicked = cbDeviceID->isChecked();
    parts.DeviceId = parts.deviceIdTicked ? edtDeviceID->text() : kept.DeviceIdText;
    // Every part is converted, ticked or not, before anything changes.
    const QByteArray payload = ACLSetPayload(parts);
    // Ticks are cleared even when the check below then drops the payload.
    for (QCheckBox* box : boxes())
        box->setChecked(false);
    // With nothing ticked, or with an OK in a session other than the opening one, the method ends
    // here and nothing is queued.
    if (!AnyTicked(parts) || !main.MaySendSetting(openedInSession))
        return;
    // The next tick sends it; an OK before that tick replaces it.
    main.state.ACLSetData = payload;
    main.state.RectMode = rect_mode::AclSetting;
}

void TfrmACLSetting::BitBtn2Click() {
    main.giveLinkBack();
}

void TfrmACLSetting::FormClose() {
    main.giveLinkBack();
}

} // namespace qvn::udp
