// The alarm test dialog.
#include "Alarm_Test.h"

#include "console/core/RegisterMap.h"
#include "console/forms/main/Main.h"
#include "shared/forms/SpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qvn {

namespace {

// The test masks of AC to RECT, in the order of AlarmGroups.
constexpr std::array<Register, AlarmGroupCount> MaskRegisters{reg::AlarmTestMaskAc, reg::AlarmTestMaskDc,
                                                              reg::AlarmTestMaskBatt, reg::AlarmTestMaskEnv,
                                                              reg::AlarmTestMaskRect};

} // namespace

// Worked example: a switch of 1 with masks {3,0,0,0,1} gives six pairs. They are
// (AlarmTestEnable,1), then the AC mask 3, the DC, BATT and ENV masks 0, and the RECT mask 1. With
// a switch of -1 only the five mask pairs are returned.
QList<RegisterWrite> AlarmTestWrites(const AlarmTestSettings& settings) {
    QList<RegisterWrite> pairs;
    if (settings.testSwitch >= 0)
        pairs.append({reg::AlarmTestEnable.number, settings.testSwitch});
    // MaskRegisters and masks both hold AlarmGroupCount entries, so g indexes both.
    for (size_t g = 0; g < MaskRegisters.size(); ++g)
        pairs.append({MaskRegisters[g].number, settings.masks[g]});
    return pairs;
}

TfrmAlarmTest::TfrmAlarmTest(TMain_Form& mainForm, QWidget* parent)
    : RegisterDialog(mainForm, "frmAlarmTest", QStringLiteral("경보 시험 "), parent) {
    GroupBox1 = new QGroupBox(this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    // One grid column per group and one row per alarm. DC offers 3 alarms, which fits the three
    // slots per group; slots past a group's count stay null.
    for (size_t g = 0; g < AlarmTestGroups.size(); ++g) {
        for (int i = 0; i < AlarmTestGroups[g].alarms; ++i) {
            auto* box = new QCheckBox(GroupBox1);
            // For example, "CheckBox1_2" is the third DC alarm.
            box->setObjectName(QStringLiteral("CheckBox%1_%2").arg(g).arg(i));
            grid->addWidget(box, i, int(g));
            CheckBox[g][size_t(i)] = box;
        }
    }

    ckbAlarmTestUsed = new QCheckBox(QStringLiteral("경보시험 "), this);
    ckbAlarmTestUsed->setObjectName(QStringLiteral("ckbAlarmTestUsed"));
    cbbAlarmTestUsed = new QComboBox(this);
    cbbAlarmTestUsed->setObjectName(QStringLiteral("cbbAlarmTestUsed"));
    // The entry's index is the value written to the switch: 0 for "미사용", 1 for "사용".
    cbbAlarmTestUsed->addItems({QStringLiteral("미사용"), QStringLiteral("사용")});
    auto* testSwitch = new QHBoxLayout;
    testSwitch->addWidget(ckbAlarmTestUsed);
    testSwitch->addWidget(cbbAlarmTestUsed);
    testSwitch->addStretch(1);

    BitBtnOK = new SpeedButton("BitBtnOK", QStringLiteral("설정 "), this);
    BitBtnOK->onClick(this, &TfrmAlarmTest::BitBtnOKClick);
    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("닫기 "), this, ModalResult::Cancel);
    BitBtnCancel->onClick(this, &TfrmAlarmTest::BitBtnCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(GroupBox1);
    column->addLayout(testSwitch);
    column->addLayout(buttons);

    // Runs last because it fills the check boxes and the list built above.
    FormCreate();
}

// Bit i of each group's mask ticks box i. For example, AC mask 5 (binary 101) ticks box 0, and bit
// 2 is ignored because AC offers only 2 boxes.
void TfrmAlarmTest::FormCreate() {
    const InputRegisterImage& regs = main.state.InputRegs;
    for (size_t g = 0; g < AlarmTestGroups.size(); ++g) {
        const int mask = regs[size_t(MaskRegisters[g].number)];
        for (int i = 0; i < AlarmTestGroups[g].alarms; ++i) {
            QCheckBox* box = CheckBox[g][size_t(i)];
            box->setText(main.AlarmNames.name(AlarmTestGroups[g].group, i));
            box->setChecked((mask & (1 << i)) != 0);
        }
    }
    // A switch value the list has no entry for leaves no entry chosen, and then the switch is
    // not written at all.
    const int testSwitch = regs[size_t(reg::AlarmTestEnable.number)];
    // For example, a stored 1 chooses "사용", while a stored 2 is not below the count of 2 and gives
    // -1.
    cbbAlarmTestUsed->setCurrentIndex(testSwitch < cbbAlarmTestUsed->count() ? testSwitch : -1);
}

// The switch is taken only when its box is ticked, and even then an unchosen list gives -1, so
// nothing is written. Each ticked box ORs its bit into its group's mask.
AlarmTestSettings TfrmAlarmTest::shownSettings() const {
    AlarmTestSettings settings;
    if (ckbAlarmTestUsed->isChecked())
        settings.testSwitch = cbbAlarmTestUsed->currentIndex();
    for (size_t g = 0; g < AlarmTestGroups.size(); ++g)
        for (int i = 0; i < AlarmTestGroups[g].alarms; ++i)
            if (CheckBox[g][size_t(i)]->isChecked())
                settings.masks[g] |= 1 << i;
    return settings;
}

void TfrmAlarmTest::BitBtnOKClick() {
    // A refusal returns before any state changes, so the modes and the tick stay as they were.
    if (!mayWrite())
        return;
    // Polling pauses for the batch on either link, and its end gives the link back (the end of a
    // batch returns to polling while the test mode is set).
    main.state.AlarmTestMode = 1;
    main.state.RectMode = rect_mode::DialogOwnsLink;
    // The settings are read before the box is unticked; in the other order the switch would never
    // be written.
    const QList<RegisterWrite> pairs = AlarmTestWrites(shownSettings());
    ckbAlarmTestUsed->setChecked(false);
    writeBatch(pairs);
}

void TfrmAlarmTest::BitBtnCancelClick() {
    FormClose();
}

// The base close runs first. After it, ReadBlockIndex goes back to 0 and the test mode is cleared.
void TfrmAlarmTest::FormClose() {
    RegisterDialog::FormClose();
    main.state.ReadBlockIndex = 0;
    main.state.AlarmTestMode = 0;
}

} // namespace qvn
