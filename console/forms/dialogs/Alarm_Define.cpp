/*
 * Builds the two-tab alarm settings dialog and sends what the operator sets through the main
 * window. Tab 0 shows the five dry contacts from MainState's contact table, and its OK sends one
 * contact's record frame built from the edited mapping copy in DryContactEditMap. Tab 1 shows five
 * alarm-group lists, and its OK turns their ticks into five mask words queued on the main window's
 * shared write queue. The re-read button starts a dialog read through the main window, with
 * ShowRefreshProgress and RefreshEnded as its progress and end hooks; changing tab or closing ends
 * a read left unfinished. Every write first asks MayWrite with the operator session captured at
 * opening.
 */
#include "Alarm_Define.h"

#include "console/core/DryContacts.h"
#include "console/core/RegisterMap.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/mapping/Define.h"
#include "shared/forms/AlarmCheckLists.h"
#include "shared/forms/ClickLabel.h"
#include "shared/forms/Cp949Edit.h"
#include "shared/forms/Gauge.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/WriteBatch.h"
#include "shared/platform/Notifier.h"
#include "shared/platform/PanelColor.h"
#include "shared/text/Cp949.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace qvn {

namespace {

// Tab indexes in the order buildForm adds the tabs.
constexpr int ContactsTab = 0;
constexpr int MasksTab = 1;

// The mapping labels of contacts 1 to 5 as the form names them.
constexpr std::array<const char*, TfrmAlarmDefine::ContactCount> MappingLabelNames{
    "Label3", "Label4", "Label5", "Label7", "Label8"};

// The mode list's entries, in the order of ContactMode.
const QStringList ModeEntries{QStringLiteral("Not Used"), QStringLiteral("Normal Close"),
                              QStringLiteral("Normal Open")};

// Register of the group's alarm-use mask: AC 30 to RECT 34.
int MaskRegister(AlarmGroup group) {
    // The group's index is added to the AC mask register: an index of 4 gives register 34 when the
    // AC mask is 30.
    return reg::AcAlarmMask.number + AlarmGroupIndex(group);
}

} // namespace

// buildForm must run before FormCreate, which fills the controls it creates.
TfrmAlarmDefine::TfrmAlarmDefine(TMain_Form& mainForm, QWidget* parent)
    : SettingsDialog("frmAlarmDefine", QStringLiteral("알람 설정 "), parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {
    buildForm();
    FormCreate();
}

void TfrmAlarmDefine::buildForm() {
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet2 = buildContactsTab();
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    // lists is tab 1's content; sendMasks reads masks from it and PageControl1Change ticks them.
    lists = new AlarmCheckLists(TabSheet3);
    auto* masks = new QVBoxLayout(TabSheet3);
    masks->addWidget(lists);
    PageControl1->addTab(TabSheet2, QStringLiteral("경보접점 알람 "));
    PageControl1->addTab(TabSheet3, QStringLiteral("사용 알람 "));
    // The program never changes the tab itself, so this runs for the operator's changes only.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        // An error from the change is caught here and shown as a message, so it does not leave
        // through Qt's signal dispatch.
        try {
            PageControl1Change(index);
        } catch (const std::exception& error) {
            Notifier::current().error(QString::fromStdString(error.what()));
        }
    });

    // FormCreate hides the gauge; it is shown only while a re-read runs.
    RefreshGauge = NewGauge("RefreshGauge", this, Colors::Lime);

    FlatSpeedButton1 = new SpeedButton("FlatSpeedButton1", QStringLiteral("다시 읽기 "), this);
    FlatSpeedButton1->onClick(this, &TfrmAlarmDefine::FlatSpeedButton1Click);
    BitBtnOK = new SpeedButton("BitBtnOK", QStringLiteral("설정 "), this);
    BitBtnOK->onClick(this, &TfrmAlarmDefine::BitBtnOKClick);
    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    BitBtnCancel->onClick(this, &TfrmAlarmDefine::BitBtnCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(FlatSpeedButton1);
    buttons->addWidget(RefreshGauge, 1);
    buttons->addStretch();
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(PageControl1);
    column->addLayout(buttons);
}

QWidget* TfrmAlarmDefine::buildContactsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet2"));
    auto* grid = new QGridLayout(tab);
    grid->addWidget(new QLabel(QStringLiteral("상태 "), tab), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("매핑 "), tab), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("이름 "), tab), 0, 3);
    for (int i = 0; i < ContactCount; ++i) {
        // n is the 1-based contact number used in names and handlers; i indexes the arrays.
        const int n = i + 1;
        CkDry[size_t(i)] = new QCheckBox(QStringLiteral("#%1").arg(n), tab);
        CkDry[size_t(i)]->setObjectName(QStringLiteral("CkDry%1").arg(n));
        // clicked: the operator's ticks only, not the OK's unticking.
        connect(CkDry[size_t(i)], &QCheckBox::clicked, this, [this, n] { CkDryClick(n); });

        ComboBox[size_t(i)] = new QComboBox(tab);
        ComboBox[size_t(i)]->setObjectName(QStringLiteral("ComboBox1%1").arg(n));
        ComboBox[size_t(i)]->addItems(ModeEntries);

        MappingLabel[size_t(i)] = new ClickLabel(QStringLiteral("Mapping #%1").arg(n), tab);
        MappingLabel[size_t(i)]->setObjectName(QString::fromLatin1(MappingLabelNames[size_t(i)]));
        connect(MappingLabel[size_t(i)], &ClickLabel::clicked, this, [this, n] { LabelClick(n); });

        // The limit counts CP949 bytes, so a Korean syllable uses two of the 19 while a Latin
        // letter uses one.
        Dry_Edit[size_t(i)] =
            new Cp949Edit(qPrintable(QStringLiteral("Dry_Edit%1").arg(n)), NameMaxBytes, tab);

        grid->addWidget(CkDry[size_t(i)], n, 0);
        grid->addWidget(ComboBox[size_t(i)], n, 1);
        grid->addWidget(MappingLabel[size_t(i)], n, 2);
        grid->addWidget(Dry_Edit[size_t(i)], n, 3);
    }
    // Only the name column and the row after the last contact stretch, so the rows stay packed at
    // the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(ContactCount + 1, 1);
    return tab;
}

// Each contact's mapping is copied into DryContactEditMap, so edits work on the copy while
// DryContacts.map keeps the values read.
void TfrmAlarmDefine::FormCreate() {
    DryContact_Display();
    MainState& state = main.state;
    for (size_t contact = 0; contact < state.DryContactEditMap.size(); ++contact)
        CopyMapping(state.DryContacts.map[contact], state.DryContactEditMap[contact]);
    AlarmBase_Display();
    const bool serial = state.ConnMode == ConnSerial;
    // On TCP the OK starts disabled, and CkDryClick enables it once a contact is ticked.
    BitBtnOK->setEnabled(serial);
    FlatSpeedButton1->setEnabled(serial);
    RefreshGauge->setValue(0);
    RefreshGauge->hide();
}

void TfrmAlarmDefine::DryContact_Display() {
    const MainState& state = main.state;
    // One status register holds the use bits of all five contacts; ShownContactMode combines it
    // with contact i + 1 and the row's entry 1.
    const int useRegister = state.InputRegs[size_t(reg::DryContactState.number)];
    for (int i = 0; i < ContactCount; ++i) {
        const auto& row = state.DryContacts.table[size_t(i)];
        // The name as the controller holds it, so that sending the contact again keeps it.
        Dry_Edit[size_t(i)]->setText(FromCp949(DryContactName(row)));
        const QSignalBlocker quiet(ComboBox[size_t(i)]);
        ComboBox[size_t(i)]->setCurrentIndex(int(ShownContactMode(useRegister, i + 1, row[1])));
    }
}

void TfrmAlarmDefine::AlarmBase_Display() {
    lists->fillNames(main.AlarmNames);
}

// index is 0-based into DryContactEditMap, so DryAlarm(0) is contact 1's mapping.
QByteArray TfrmAlarmDefine::DryAlarm(int index) const {
    return qvn::DryAlarm(main.state.DryContactEditMap[size_t(index)]);
}

// Unticking only clears that box; ticking clears the other four and enables the OK, which on TCP
// starts disabled.
void TfrmAlarmDefine::CkDryClick(int contact) {
    if (!CkDry[size_t(contact - 1)]->isChecked())
        return;
    for (int i = 0; i < ContactCount; ++i)
        if (i != contact - 1)
            CkDry[size_t(i)]->setChecked(false);
    BitBtnOK->setEnabled(true);
}

void TfrmAlarmDefine::BitBtnOKClick() {
    if (PageControl1->currentIndex() == ContactsTab)
        sendContact();
    else
        sendMasks();
}

// The scan runs from contact 5 down to 1, so the lowest ticked contact wins: with 2 and 4 ticked,
// contact ends as 2.
void TfrmAlarmDefine::sendContact() {
    int contact = 0;
    for (int i = ContactCount; i >= 1; --i)
        if (CkDry[size_t(i - 1)]->isChecked())
            contact = i;
    // With no tick nothing is sent and MayWrite is not asked.
    if (contact == 0)
        return;
    // The queue is shared and sent one pair per echo: nothing else goes out while a batch runs.
    // A refused OK keeps its tick.
    if (!main.MayWrite(openedInSession))
        return;
    // The boxes are cleared before the frame is built; the frame still uses the saved contact
    // number.
    for (QCheckBox* box : CkDry)
        box->setChecked(false);
    const int i = contact - 1;
    // The frame takes the mode from the list's index, the name bytes as typed and the edited
    // mapping copy, not the controller's.
    const QByteArray frame =
        DryContactFrame(contact, ContactMode(ComboBox[size_t(i)]->currentIndex()),
                        Dry_Edit[size_t(i)]->bytes(), main.state.DryContactEditMap[size_t(i)]);
    MainState& state = main.state;
    // On TCP the dialog takes the link before the frame is sent.
    if (state.ConnMode == ConnTcp)
        state.RectMode = rect_mode::DialogOwnsLink;
    main.SendRecordFrame(frame);
}

// All five groups are added ticked, so every OK on this tab writes all five masks, each taken from
// its list's current ticks.
void TfrmAlarmDefine::sendMasks() {
    WriteBatch batch;
    for (AlarmGroup group : AlarmGroups)
        batch.add(MaskRegister(group), true, FixedWord(lists->mask(group)));
    const QList<RegisterWrite> pairs = batch.build();
    if (!main.MayWrite(openedInSession))
        return;
    main.state.RegWriteQueue.begin();
    for (const RegisterWrite& pair : pairs)
        main.QueueWrite(pair.reg, pair.word);
    main.StartWrites();
}

// The read is started through the main window before the read state is set; the three buttons stay
// disabled until RefreshEnded.
void TfrmAlarmDefine::FlatSpeedButton1Click() {
    // Replies to the reads would interleave with the echoes the batch waits for.
    if (main.WritesPending())
        return;
    main.StartDialogRead(rect_mode::DryContacts);
    for (SpeedButton* button : {FlatSpeedButton1, BitBtnOK, BitBtnCancel})
        button->setEnabled(false);
    MainState& state = main.state;
    state.ProgressStep = 1;
    state.ProgressSteps = 8;
    state.ConfigGroup = 1;
    state.ReadBlockIndex = 6;
    state.ConfigRecordNo = 1;
    RefreshGauge->setValue(0);
    RefreshGauge->show();
}

void TfrmAlarmDefine::ShowRefreshProgress(int percent) {
    RefreshGauge->setValue(percent);
}

void TfrmAlarmDefine::RefreshEnded() {
    RefreshGauge->hide();
    for (SpeedButton* button : {FlatSpeedButton1, BitBtnOK, BitBtnCancel})
        button->setEnabled(true);
}

// Only a read still marked by DialogRefresh == 1 is ended: polling is restored, EndDialogRead
// runs, and this instance resets its own gauge and buttons.
void TfrmAlarmDefine::endInterruptedRead() {
    MainState& state = main.state;
    if (state.DialogRefresh != 1)
        return;
    state.RectMode = rect_mode::Poll;
    EndDialogRead(state, static_cast<ConsoleHost&>(main));
    // The main window reaches the dialog opened last; this one may be an earlier instance.
    RefreshEnded();
}

// A running re-read is ended first, because both branches change RectMode.
void TfrmAlarmDefine::PageControl1Change(int index) {
    endInterruptedRead();
    MainState& state = main.state;
    const bool serial = state.ConnMode == ConnSerial;
    // Tab 0 enables the OK only on serial and always enables re-read; tab 1 always enables the OK
    // and disables re-read.
    if (index == ContactsTab) {
        BitBtnOK->setEnabled(serial);
        FlatSpeedButton1->setEnabled(true);
        state.RectMode = rect_mode::DialogOwnsLink;
        DryContact_Display();
    } else if (index == MasksTab) {
        BitBtnOK->setEnabled(true);
        FlatSpeedButton1->setEnabled(false);
        state.RectMode = rect_mode::DialogOwnsLink;
        // Each group's list is ticked from its mask register as last read into InputRegs.
        for (AlarmGroup group : AlarmGroups)
            lists->tickMask(group, state.InputRegs[size_t(MaskRegister(group))]);
    }
    // On TCP RectMode goes straight back to Poll, so the DialogOwnsLink set above stays only on
    // serial.
    if (state.ConnMode == ConnTcp)
        state.RectMode = rect_mode::Poll;
}

void TfrmAlarmDefine::LabelClick(int contact) {
    // The mapping window finds its contact through DryContactIndex, set 0-based before it opens;
    // exec() returns only when that window closes.
    main.state.DryContactIndex = contact - 1;
    CreateForm(Forms().frmDefine, main)->exec();
}

void TfrmAlarmDefine::BitBtnCancelClick() {
    main.giveLinkBack();
}

// Unlike the ACL dialog, the link is given back whatever RectMode holds.
void TfrmAlarmDefine::FormClose() {
    endInterruptedRead();
    // A batch still being written runs on to its end and its box, whoever started it.
    main.giveLinkBack();
}

} // namespace qvn
