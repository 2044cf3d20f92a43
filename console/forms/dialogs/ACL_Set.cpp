// The ACL settings dialog.
#include "ACL_Set.h"

#include "console/core/AclWords.h"
#include "console/core/RegisterMap.h"
#include "console/forms/main/Main.h"
#include "console/forms/pages/AclPage.h"
#include "shared/controller/LinkTexts.h"
#include "shared/forms/AclFields.h"
#include "shared/forms/Named.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/WriteBatch.h"
#include "shared/platform/Notifier.h"
#include "shared/text/AddressText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvn {

namespace {

// Entries are added for codes 0 to SpeedCodes - 1 in order, so a list index is the very code
// written, and a stored code outside 0-3 has no entry.
constexpr int SpeedCodes = 4; // Auto, 10M, 100M, 1G

const QString SpeedNotChosen = QStringLiteral("Please, Select Ethernet Speed");

// The list starts with no current item (index -1), so refusal() can tell a list the operator never
// touched from one set to its first entry.
QComboBox* List(const char* name, const QStringList& entries, QWidget* parent) {
    auto* list = Named<QComboBox>(QString::fromLatin1(name), parent);
    list->addItems(entries);
    list->setCurrentIndex(-1);
    return list;
}

} // namespace

// buildForm must run before the clicks are wired and before ACLSet_Display, which fills controls
// that buildForm creates.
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

    // Each entry's text comes from EthernetSpeedText(code), so entry index equals register code.
    QStringList speeds;
    for (int code = 0; code < SpeedCodes; ++code)
        speeds << EthernetSpeedText(code);
    cbEthSpeed = box(QStringLiteral("cbEthSpeed"), QStringLiteral("Ethernet Speed"));
    cbbEthSpeed = List("cbbEthSpeed", speeds, FlatGroupBox3);
    grid->addWidget(cbEthSpeed, 0, 0);
    grid->addWidget(cbbEthSpeed, 0, 1, Qt::AlignLeft);

    cbDeviceID = box(QStringLiteral("cbDeviceID"), QStringLiteral("장비 ID "));
    edtDeviceID = DeviceIdEdit(FlatGroupBox3);
    auto* deviceRow = new QHBoxLayout;
    deviceRow->addWidget(edtDeviceID);
    deviceRow->addWidget(new QLabel(QStringLiteral("10자리 입력 "), FlatGroupBox3));
    deviceRow->addStretch();
    grid->addWidget(cbDeviceID, 1, 0);
    grid->addLayout(deviceRow, 1, 1);

    cbACL_SET_EN = box(QStringLiteral("cbACL_SET_EN"), QStringLiteral("ACL 사용(공인망) / 미사용(QXR망) "));
    cbbACL = List("cbbACL", {QStringLiteral("미사용"), QStringLiteral("사용")}, FlatGroupBox3);
    grid->addWidget(cbACL_SET_EN, 2, 0);
    grid->addWidget(cbbACL, 2, 1, Qt::AlignLeft);

    // Range n sits on grid row 3 + n, below the three single items: n = 0 gives box cbACL1_SET_EN
    // on row 3 and n = 4 gives cbACL5_SET_EN on row 7.
    for (int n = 0; n < RangeCount; ++n) {
        const QString number = QString::number(n + 1);
        cbACL_SET_ENn[size_t(n)] =
            box(QStringLiteral("cbACL%1_SET_EN").arg(number), QStringLiteral("#") + number);
        grid->addWidget(cbACL_SET_ENn[size_t(n)], 3 + n, 0);
        // AclRangeRow receives range n's eight-slot array by pointer; the edits that
        // ACLSet_Display and bbtnOKClick read later are the ones left in it.
        grid->addLayout(AclRangeRow(n + 1, edtACL[size_t(n)].data(), FlatGroupBox3), 3 + n, 1);
    }

    bbtnOK = new SpeedButton("bbtnOK", QStringLiteral("설정 "), this);
    // BitBtn2 carries ModalResult::Cancel, and its click also calls BitBtn2Click.
    BitBtn2 = new SpeedButton("BitBtn2", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bbtnOK);
    buttons->addWidget(BitBtn2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(FlatGroupBox3);
    column->addLayout(buttons);
}

// The eight boxes in a fixed order: speed, device ID, ACL use, then ranges 1 to 5.
QList<QCheckBox*> TfrmACLSetting::boxes() const {
    QList<QCheckBox*> all{cbEthSpeed, cbDeviceID, cbACL_SET_EN};
    for (QCheckBox* range : cbACL_SET_ENn)
        all << range;
    return all;
}

void TfrmACLSetting::ACLSet_Display() {
    const MainState& state = main.state;
    // The device ID is copied from the main window's page, not from the block-1 registers.
    edtDeviceID->setText(main.TabSheet3->edtDeviceID->text());
    const int speed = state.NetRegs[size_t(netreg::Index(netreg::EthernetSpeed))];
    // A code the list does not know leaves no speed chosen.
    cbbEthSpeed->setCurrentIndex(speed >= 0 && speed < SpeedCodes ? speed : -1);
    // Any nonzero AclEnable shows "사용" (index 1) and zero shows "미사용", so the display never leaves
    // this list unchosen.
    cbbACL->setCurrentIndex(state.NetRegs[size_t(netreg::Index(netreg::AclEnable))] != 0 ? 1 : 0);
    // AclRangeTexts: starts of ranges 1-5, then their ends.
    for (int n = 0; n < RangeCount; ++n) {
        for (int end = 0; end < 2; ++end) {
            // Entry end * RangeCount + n: the end of range 3 (n = 2, end = 1) is entry 7.
            const QString& text = state.AclRangeTexts[size_t(end * RangeCount + n)];
            // An empty text leaves that half's four edits as they were.
            if (text.isEmpty())
                continue;
            // Half end fills edits end * 4 to end * 4 + 3 with parts 0-3, so a range's end address
            // lands in slots 4-7.
            const QStringList octets = DottedParts(text, 4);
            for (int i = 0; i < 4; ++i)
                edtACL[size_t(n)][size_t(end * 4 + i)]->setText(octets[i]);
        }
    }
}

// Only ticked items are checked, in the order speed, ACL use, device ID, and the first failing
// one's message is returned; the range octets are not checked here.
QString TfrmACLSetting::refusal() const {
    // Without a choice the list's index -1 would go out as 0x00FF, a speed that does not exist.
    if (cbEthSpeed->isChecked() && cbbEthSpeed->currentIndex() < 0)
        return SpeedNotChosen;
    if (cbACL_SET_EN->isChecked() && cbbACL->currentIndex() < 0)
        return AclUseNotChosen;
    // Fewer digits would shift the digits across the three registers.
    if (cbDeviceID->isChecked() && !IsDeviceIdText(edtDeviceID->text()))
        return DeviceIdRefused;
    return {};
}

// The check comes first, then the batch is built, then MayWrite is asked; the ticks are cleared
// only after that.
void TfrmACLSetting::bbtnOKClick() {
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        Notifier::current().message(refused);
        return;
    }

    // Each add takes a register, whether its box is ticked, and either a fixed word or a lambda;
    // the device ID and octet words are passed as lambdas, not computed here.
    WriteBatch batch;
    // An unticked speed still passes currentIndex(), possibly -1; the tick passed with it decides
    // whether the word counts.
    batch.add(netreg::EthernetSpeed.number, cbEthSpeed->isChecked(), FixedWord(cbbEthSpeed->currentIndex()));
    const QString deviceId = edtDeviceID->text();
    // The ten-digit ID is spread over these three registers; DeviceIdWords(deviceId)[i] is the
    // word for the i-th one.
    const int deviceRegisters[] = {netreg::DeviceId1.number, netreg::DeviceId23.number,
                                   netreg::DeviceId45.number};
    // deviceId and i are captured by value, so each lambda keeps its own register's index after
    // the loop has moved on.
    for (int i = 0; i < 3; ++i)
        batch.add(deviceRegisters[i], cbDeviceID->isChecked(),
                  [deviceId, i] { return DeviceIdWords(deviceId)[size_t(i)]; });
    batch.add(netreg::AclEnable.number, cbACL_SET_EN->isChecked(), FixedWord(cbbACL->currentIndex()));
    for (int n = 0; n < RangeCount; ++n) {
        const auto& edits = edtACL[size_t(n)];
        // Start octets 1-2, 3-4, then end octets 1-2, 3-4.
        for (int pair = 0; pair < netreg::RegistersPerRange; ++pair) {
            // Pair p reads edits 2p and 2p + 1, so p = 2 takes the end address's first two octets
            // from slots 4 and 5.
            const QString high = edits[size_t(pair * 2)]->text();
            const QString low = edits[size_t(pair * 2 + 1)]->text();
            batch.add(netreg::AclRangeFirst + n * netreg::RegistersPerRange + pair,
                      cbACL_SET_ENn[size_t(n)]->isChecked(),
                      [high, low] { return OctetPairWord(high, low); });
        }
    }
    const QList<RegisterWrite> pairs = batch.build();
    // The queue is shared and sent one pair per echo: a batch started over a running one would
    // put two writes on the link. A refused OK keeps its ticks for the next try.
    if (!pairs.isEmpty() && !main.MayWrite(openedInSession))
        return;
    // Reached when MayWrite agreed or nothing was ticked, so every box is cleared in both cases
    // and the next OK starts with nothing ticked.
    for (QCheckBox* box : boxes())
        box->setChecked(false);
    if (pairs.isEmpty())
        return;
    // The queue's begin() comes first and StartWrites comes only after every pair is queued.
    main.state.RegWriteQueue.begin();
    for (const RegisterWrite& pair : pairs)
        main.QueueWrite(pair.reg, pair.word);
    main.StartWrites();
}

// Only gives the link back; the dialog closes through the button's ModalResult::Cancel.
void TfrmACLSetting::BitBtn2Click() {
    main.giveLinkBack();
}

// The link is handed back only while RectMode says this dialog owns it, so closing in any other
// mode leaves that mode as it is.
void TfrmACLSetting::FormClose() {
    // A batch still being written runs on to its end and its box, whoever started it.
    if (main.state.RectMode == rect_mode::DialogOwnsLink)
        main.giveLinkBack();
}

} // namespace qvn
