#include "OperatingDialog.h"

#include "CompensationGraph.h"
#include "Main.h"
#include "console/core/RegisterMap.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace qvn {

namespace {

// Users may set the charge voltages up to 56.0 V, administrators and above up to 60.0 V.
struct VoltageLimits {
    double max;
    const char* floatCaption;
    const char* equalizeCaption;
};

constexpr VoltageLimits UserLimits{56.0, "부동(FL) 전압 (43.0 ~ 56.0V)", "균등(EQ) 전압 (44.0 ~ 56.0V)"};
constexpr VoltageLimits AdminLimits{60.0, "부동(FL) 전압 (43.0 ~ 60.0V)", "균등(EQ) 전압 (44.0 ~ 60.0V)"};

void SetVoltageLimit(QWidget& dialog, const char* box, const char* field, double max, const char* caption) {
    if (auto* spin = dialog.findChild<SpinField*>(QString::fromLatin1(field)))
        spin->setMaxValue(max); // the text shown is not re-checked
    if (auto* check = dialog.findChild<QCheckBox*>(QString::fromLatin1(box)))
        check->setText(QString::fromUtf8(caption));
}

// Capacity in ampere-hours of the capacity list's entry; the largest for the last entry or none.
int CapacityAh(int entry) {
    const int last = int(BattCapacityAh.size()) - 1;
    return entry >= 0 && entry < last ? BattCapacityAh[size_t(entry)] : BattCapacityAh[size_t(last)];
}

} // namespace

OperatingDialog::OperatingDialog(TMain_Form& mainForm, const char* formName, const QString& caption,
                                 QList<ItemDef> itemDefs, QWidget* parent)
    : SettingsDialog(formName, caption, parent), main(mainForm), items(std::move(itemDefs), this) {
    graph = new CompensationGraph(items, this);
    BitBtnOK = new SpeedButton("BitBtnOK", QStringLiteral("설정 "), this);
    BitBtnOK->onClick(this, &OperatingDialog::BitBtnOKClick);
    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    BitBtnCancel->onClick(this, &OperatingDialog::BitBtnCancelClick);
    layOut();
    Point_Display();
    // Opened at the size its layout needs: the fields' own wishes add up to more than a screen.
    resize(minimumSizeHint());
}

void OperatingDialog::layOut() {
    auto* settings = new QGroupBox(QStringLiteral("운용설정 "), this);
    auto* grid = new QGridLayout(settings);
    // Two columns of rows in queue order. Hidden items stay out of the layout.
    QList<int> rows;
    for (int i = 0; i < items.size(); ++i)
        if (items.def(i).placement == Placement::Settings)
            rows.append(i);
    const int perColumn = int(rows.size() + 1) / 2;
    for (int n = 0; n < rows.size(); ++n) {
        const int column = n < perColumn ? 0 : 1;
        grid->addWidget(items.box(rows[n]), n % perColumn, column * 2);
        grid->addWidget(items.controls(rows[n]), n % perColumn, column * 2 + 1);
    }
    grid->setRowStretch(perColumn, 1);

    auto* groups = new QHBoxLayout;
    groups->addWidget(settings, 1);
    groups->addWidget(graph);

    buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(BitBtnOK);
    buttonRow->addWidget(BitBtnCancel);

    auto* page = new QVBoxLayout(this);
    page->addLayout(groups);
    page->addLayout(buttonRow);
}

void OperatingDialog::addButton(SpeedButton* button) {
    buttonRow->insertWidget(buttonRow->indexOf(BitBtnOK), button);
}

void OperatingDialog::applyOperatorLevel(int level) {
    const VoltageLimits& limits = (level == 1 || level == 2) ? AdminLimits : UserLimits;
    SetVoltageLimit(*this, "ckbFLV", "mskFLV", limits.max, limits.floatCaption);
    SetVoltageLimit(*this, "ckbEQV", "mskEQV", limits.max, limits.equalizeCaption);
}

void OperatingDialog::Point_Display() {
    applyOperatorLevel(main.state.OperatorLevel);
    items.fill(main.state.InputRegs);
    graph->fill(main.state.InputRegs);
    ChLimit_Display();
}

void OperatingDialog::ChLimit_Display() {
    const auto* capacity = findChild<QComboBox*>(QStringLiteral("cbbB_CAPA"));
    const auto* limit = findChild<QComboBox*>(QStringLiteral("cbbCHLimit"));
    auto* label = findChild<QLabel*>(QStringLiteral("Label_ChLimitA"));
    if (!capacity || !limit || !label)
        return;
    // The limit list counts in steps of 0.05 C: capacity x 5k hundredths of C.
    const int hundredths =
        int(std::trunc(CapacityAh(capacity->currentIndex()) * 5.0 * limit->currentIndex()));
    label->setText(QString::number(hundredths / 100) + QLatin1Char('A'));
}

void OperatingDialog::BitBtnOKClick() {
    // The queue is shared and sent one pair per echo: a batch started over a running one would
    // put two writes on the link.
    if (main.WritesPending())
        return;
    const QList<RegisterWrite> pairs = items.build();
    items.untickAll();
    if (pairs.isEmpty())
        return;
    main.state.RegWriteQueue.begin();
    for (const RegisterWrite& pair : pairs)
        main.QueueWrite(pair.reg, pair.word);
    startBatch(pairs);
}

void OperatingDialog::startBatch(const QList<RegisterWrite>& pairs) {
    // A new capacity is followed by the charge-current limit of 0.1 C, a second after the last
    // echo (the main window's closing write). Only a batch that starts may ask for it: a flag
    // left over from a batch that never ran would end the next batch of any dialog with it.
    const bool setsCapacity = std::any_of(pairs.begin(), pairs.end(), [](const RegisterWrite& pair) {
        return pair.reg == reg::BattCapacity.number;
    });
    int& closingWrite = main.state.FinalWritePending;
    closingWrite = setsCapacity ? 1 : 0;
    try {
        if (!main.StartWrites())
            closingWrite = 0;
    } catch (...) {
        closingWrite = 0;
        throw;
    }
}

void OperatingDialog::BitBtnCancelClick() {
    main.giveLinkBack();
}

void OperatingDialog::FormClose() {
    if (main.WritesPending()) {
        // Echoes still to come belong to a dialog that is gone: they must send neither the rest
        // of the batch nor a closing write for a capacity that may never have been written.
        main.AbandonWrites();
    }
    // Any other way of closing gives the link back only when the dialog or its batch held it: on
    // TCP polling usually runs while the dialog is open.
    if (main.state.RectMode == rect_mode::DialogOwnsLink)
        main.giveLinkBack();
}

} // namespace qvn
