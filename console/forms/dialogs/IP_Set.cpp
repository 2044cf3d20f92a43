// The IP settings dialog.
#include "IP_Set.h"

#include "console/core/IPSetFields.h"
#include "console/forms/main/Main.h"
#include "shared/forms/Named.h"
#include "shared/forms/OctetRow.h"
#include "shared/forms/SpeedButton.h"
#include "shared/platform/Notifier.h"
#include "shared/text/AddressText.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qvn {

namespace {

// What "기본값 " puts into the edits.
const std::array<QString, 4> DefaultIp{"192", "168", "50", "92"};
const std::array<QString, 4> DefaultGateway{"192", "168", "50", "1"};
const std::array<QString, 4> DefaultSubnet{"255", "255", "255", "0"};
// The vendor prefix 02 5A C3, then the device part.
const std::array<QString, 6> DefaultMac{"02", "5A", "C3", "FE", "FF", "10"};
// Only the first three octets of each manager's address are shared; btnDefaultClick sets the
// fourth from DefaultManagerFirstHost plus the manager's index.
const std::array<QString, 3> DefaultManagerNetwork{"192", "168", "50"};
constexpr int DefaultManagerFirstHost = 88; // managers 1-5: .88 to .92

// Shown when BarcodeMacBytes yields no value; the MAC edits and the MAC tick then stay as they
// were.
const QString BarcodeRefused =
    QStringLiteral("Please, Check the Mac Address Barcode (six hex pairs, 02:5A:C3:FE:FF:10)");

// The edits show the parts of text; an empty text (no record read yet) leaves them as they are.
template <size_t N> void ShowParts(const std::array<QLineEdit*, N>& edits, const QByteArray& text) {
    std::array<QString, N> parts;
    // KeepDottedParts reports whether the text gave all N parts; only then are the edits
    // overwritten, so a failed split leaves the edits showing what they had.
    if (KeepDottedParts(QString::fromLatin1(text), parts))
        ShowTexts(edits, parts);
}

// A ticked block's texts replace the kept ones in fields.
template <size_t N>
bool TakeTicked(const QCheckBox* box, const std::array<QLineEdit*, N>& edits,
                std::array<QString, N>& fields) {
    // An unticked block leaves fields untouched, so the value kept from the last record goes into
    // the frame in its place.
    if (!box->isChecked())
        return false;
    fields = EditTexts(edits);
    return true;
}

} // namespace

// openedInSession is fixed here, so an OK pressed after the operator session has changed is
// refused by MayWrite.
TfrmIPSetting::TfrmIPSetting(TMain_Form& mainForm, QWidget* parent)
    : SettingsDialog("frmIPSetting", QStringLiteral("IP 설정 "), parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {
    // The buttons exist only after buildForm, so they are wired after it; IPSet_Display then
    // refreshes IPSetKept and the edits before the operator can press anything.
    buildForm();
    bbtnOK->onClick(this, &TfrmIPSetting::bbtnOKClick);
    BitBtn2->onClick(this, &TfrmIPSetting::BitBtn2Click);
    btnDefault->onClick(this, &TfrmIPSetting::btnDefaultClick);
    btnAllCheck->onClick(this, &TfrmIPSetting::btnAllCheckClick);
    Button_Mac->onClick(this, &TfrmIPSetting::Button_MacClick);
    IPSet_Display();
}

void TfrmIPSetting::buildForm() {
    FlatGroupBox1 = Named<QGroupBox>(QStringLiteral("FlatGroupBox1"), QStringLiteral("IP 설정 "), this);
    auto* grid = new QGridLayout(FlatGroupBox1);
    // The box before its edits: Tab goes from each box to its octets, as the rows read.
    const auto addBlock = [&](QCheckBox*& box, const char* name, const QString& caption,
                              const QString& prefix, auto& edits) {
        box = Named<QCheckBox>(QString::fromLatin1(name), caption, FlatGroupBox1);
        // The row is read before the box is added, so each block goes on its own new row below
        // those already used, with the box in column 0 and its octets in column 1.
        const int line = grid->rowCount();
        grid->addWidget(box, line, 0);
        grid->addWidget(LeftOctetRow(prefix, edits, FlatGroupBox1), line, 1);
    };
    addBlock(cbIP_SET_EN, "cbIP_SET_EN", QStringLiteral("정류기 IP 주소"), QStringLiteral("edtIP"), edtIP);
    addBlock(cbGW_SET_EN, "cbGW_SET_EN", QStringLiteral("GATEWAY"), QStringLiteral("edtGW"), edtGW);
    addBlock(cbSM_SET_EN, "cbSM_SET_EN", QStringLiteral("SUBNET MASK"), QStringLiteral("edtSM"), edtSM);
    addBlock(cbMAC_SET_EN, "cbMAC_SET_EN", QStringLiteral("Mac 주소"), QStringLiteral("edtMAC"), edtMAC);

    edtBCode = Named<QLineEdit>(QStringLiteral("edtBCode"), FlatGroupBox1);
    Button_Mac = new SpeedButton("Button_Mac", QStringLiteral("Mac 주소변환"), FlatGroupBox1);
    auto* barcode = new QHBoxLayout;
    barcode->addWidget(edtBCode, 1);
    barcode->addWidget(Button_Mac);
    const int barcodeLine = grid->rowCount();
    grid->addWidget(new QLabel(QStringLiteral("Mac 주소 바코드"), FlatGroupBox1), barcodeLine, 0);
    grid->addLayout(barcode, barcodeLine, 1);

    FlatGroupBox3 = Named<QGroupBox>(QStringLiteral("FlatGroupBox3"), QStringLiteral("SNMP 설정 "), this);
    auto* snmp = new QGridLayout(FlatGroupBox3);
    snmp->addWidget(new QLabel(QStringLiteral("Get   Set    Trap"), FlatGroupBox3), 0, 2, 1, 3);
    // Names and captions count from 1 while the arrays count from 0: n = 2 makes cbSIP3_SET_EN,
    // edtSnmp3_ip1 to edtSnmp3_ip4 and row 3.
    for (int n = 0; n < 5; ++n) {
        const QString number = QString::number(n + 1);
        cbSIP_SET_EN[size_t(n)] = Named<QCheckBox>(QStringLiteral("cbSIP%1_SET_EN").arg(number),
                                                   QStringLiteral("SNMP IP ") + number, FlatGroupBox3);
        snmp->addWidget(cbSIP_SET_EN[size_t(n)], n + 1, 0);
        snmp->addWidget(
            LeftOctetRow(QStringLiteral("edtSnmp%1_ip").arg(number), edtSnmp_ip[size_t(n)], FlatGroupBox3),
            n + 1, 1);
        cbSnmpGet[size_t(n)] = Named<QCheckBox>(QStringLiteral("cbSnmpGet") + number, FlatGroupBox3);
        cbSnmpSet[size_t(n)] = Named<QCheckBox>(QStringLiteral("cbSnmpSet") + number, FlatGroupBox3);
        cbSnmpTrap[size_t(n)] = Named<QCheckBox>(QStringLiteral("cbSnmpTrap") + number, FlatGroupBox3);
        snmp->addWidget(cbSnmpGet[size_t(n)], n + 1, 2);
        snmp->addWidget(cbSnmpSet[size_t(n)], n + 1, 3);
        snmp->addWidget(cbSnmpTrap[size_t(n)], n + 1, 4);
    }
    // The group is still built and filled: OK reads its boxes and "기본값 " ticks them, though the
    // operator never sees them.
    FlatGroupBox3->hide();

    btnDefault = new SpeedButton("btnDefault", QStringLiteral("기본값 "), this);
    btnAllCheck = new SpeedButton("btnAllCheck", QStringLiteral("전체해제 "), this);
    bbtnOK = new SpeedButton("bbtnOK", QStringLiteral("설정 "), this);
    BitBtn2 = new SpeedButton("BitBtn2", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnDefault);
    buttons->addWidget(btnAllCheck);
    buttons->addStretch();
    buttons->addWidget(bbtnOK);
    buttons->addWidget(BitBtn2);

    auto* column = new QVBoxLayout(this);
    column->addWidget(FlatGroupBox1);
    column->addWidget(FlatGroupBox3);
    column->addLayout(buttons);
}

QList<QCheckBox*> TfrmIPSetting::enableBoxes() const {
    // The four block boxes plus the five manager boxes make the nine enable boxes; the Get, Set
    // and Trap boxes are not among them.
    QList<QCheckBox*> boxes{cbIP_SET_EN, cbGW_SET_EN, cbSM_SET_EN, cbMAC_SET_EN};
    for (QCheckBox* box : cbSIP_SET_EN)
        boxes << box;
    return boxes;
}

void TfrmIPSetting::IPSet_Display() {
    const IPSetTexts& texts = main.state.IPSetTexts;
    IPSetFields& kept = main.state.IPSetKept;
    // The kept values are refreshed from the texts before anything is shown, so an OK sends the
    // blocks it does not take from the edits as last read.
    KeepIPSetTexts(texts, kept);
    ShowParts(edtIP, texts.IpText);
    ShowParts(edtGW, texts.GatewayText);
    ShowParts(edtSM, texts.SubnetText);
    ShowParts(edtMAC, texts.MacText);
    for (size_t n = 0; n < SnmpManagerCount; ++n) {
        ShowParts(edtSnmp_ip[n], texts.ManagerIpText[n]);
        // Ticked where the record grants a right; the boxes of the form start unticked.
        const int access = kept.ManagerAccess[n];
        if (access & SnmpGet)
            cbSnmpGet[n]->setChecked(true);
        if (access & SnmpSet)
            cbSnmpSet[n]->setChecked(true);
        if (access & SnmpTrap)
            cbSnmpTrap[n]->setChecked(true);
    }
}

void TfrmIPSetting::bbtnOKClick() {
    MainState& state = main.state;
    // A copy: the kept values themselves change only when a record is read or acknowledged, never
    // by this OK.
    IPSetFields fields = state.IPSetKept;
    // |= rather than || so that every TakeTicked runs, and each ticked block is copied even after
    // an earlier one was ticked.
    bool ticked = TakeTicked(cbMAC_SET_EN, edtMAC, fields.MacBytes);
    ticked |= TakeTicked(cbIP_SET_EN, edtIP, fields.IpOctets);
    ticked |= TakeTicked(cbSM_SET_EN, edtSM, fields.SubnetOctets);
    ticked |= TakeTicked(cbGW_SET_EN, edtGW, fields.GatewayOctets);
    for (size_t n = 0; n < SnmpManagerCount; ++n) {
        // A manager's access bits are rebuilt only when its block is ticked; an unticked manager
        // keeps the rights read from the record.
        if (!TakeTicked(cbSIP_SET_EN[n], edtSnmp_ip[n], fields.ManagerOctets[n]))
            continue;
        ticked = true;
        fields.ManagerAccess[n] = (cbSnmpGet[n]->isChecked() ? SnmpGet : 0) |
                                  (cbSnmpSet[n]->isChecked() ? SnmpSet : 0) |
                                  (cbSnmpTrap[n]->isChecked() ? SnmpTrap : 0);
    }
    // Every block is converted, ticked or not, before anything changes.
    const QByteArray frame = IPSetFrame(fields);
    // A record sent while a batch still waits for its echoes would talk over it (serial) or take
    // the transaction id its echo is matched by (TCP). A refused OK keeps its ticks.
    if (ticked && !main.MayWrite(openedInSession))
        return;
    // Reached when nothing is ticked too: the enable boxes are cleared either way, while the
    // access boxes keep their state.
    btnAllCheckClick();
    // A reply still being assembled belongs to no request any more.
    state.FrameReady = 0;
    state.RxState = 0;
    // With nothing ticked no frame goes out, but the half-assembled reply has still been
    // discarded.
    if (!ticked)
        return;
    // On TCP polling runs while the dialog is open; taking the link keeps polls from interleaving
    // with the record's reply until FormClose or "나가기 " gives it back.
    if (state.ConnMode == ConnTcp)
        state.RectMode = rect_mode::DialogOwnsLink;
    main.SendRecordFrame(frame);
}

void TfrmIPSetting::btnDefaultClick() {
    ShowTexts(edtIP, DefaultIp);
    ShowTexts(edtGW, DefaultGateway);
    ShowTexts(edtSM, DefaultSubnet);
    ShowTexts(edtMAC, DefaultMac);
    for (size_t n = 0; n < SnmpManagerCount; ++n) {
        for (size_t i = 0; i < DefaultManagerNetwork.size(); ++i)
            edtSnmp_ip[n][i]->setText(DefaultManagerNetwork[i]);
        // Manager n ends at 88 + n: manager 1 at .88, manager 5 (n = 4) at .92.
        edtSnmp_ip[n][3]->setText(QString::number(DefaultManagerFirstHost + int(n)));
        // Manager 1 gets every right, the others none.
        cbSnmpGet[n]->setChecked(n == 0);
        cbSnmpSet[n]->setChecked(n == 0);
        cbSnmpTrap[n]->setChecked(n == 0);
        // Every manager block is ticked, so the next OK sends all five addresses with the access
        // bits set here.
        cbSIP_SET_EN[n]->setChecked(true);
    }
    // The MAC address is the controller's own: its tick stays as the operator left it.
    for (QCheckBox* box : {cbIP_SET_EN, cbGW_SET_EN, cbSM_SET_EN})
        box->setChecked(true);
}

void TfrmIPSetting::btnAllCheckClick() {
    for (QCheckBox* box : enableBoxes())
        box->setChecked(false);
}

void TfrmIPSetting::Button_MacClick() {
    // No value means the barcode was refused; a value holds the six byte texts, one per MAC edit.
    const std::optional<std::array<QString, 6>> bytes = BarcodeMacBytes(edtBCode->text());
    if (!bytes) {
        Notifier::current().message(BarcodeRefused);
        return;
    }
    ShowTexts(edtMAC, *bytes);
    // Ticked so that the next OK sends the converted address without the operator ticking it by
    // hand.
    cbMAC_SET_EN->setChecked(true);
}

void TfrmIPSetting::BitBtn2Click() {
    // Unlike FormClose, this gives the link back without checking RectMode first.
    main.giveLinkBack();
}

void TfrmIPSetting::FormClose() {
    // The serial opener, or an OK on TCP, took the link from polling.
    if (main.state.RectMode == rect_mode::DialogOwnsLink)
        main.giveLinkBack();
}

} // namespace qvn
