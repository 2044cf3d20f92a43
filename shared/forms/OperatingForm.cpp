/*
 * Lays out the shared operating dialog: settings-group items in a two-column grid, graph items on
 * the CompensationGraph beside it, and the buttons below. Subclasses supply the OK and Cancel
 * actions and may add buttons. showRegisters refreshes every control from one register image, then
 * recomputes the charge-current label from the lists just filled.
 */
#include "OperatingForm.h"

#include "shared/controller/RegisterMap.h"
#include "shared/forms/CompensationGraph.h"
#include "shared/forms/TabOrder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace qvn {

namespace {

// Capacity in ampere-hours of the capacity list's entry; the largest for the last entry or none.
int CapacityAh(int entry) {
    const int last = int(BattCapacityAh.size()) - 1;
    return entry >= 0 && entry < last ? BattCapacityAh[size_t(entry)] : BattCapacityAh[size_t(last)];
}

} // namespace

OperatingForm::OperatingForm(const char* formName, const QString& caption, QList<ItemDef> itemDefs,
                             QWidget* parent)
    : SettingsDialog(formName, caption, parent), items(std::move(itemDefs), this) {
    graph = new CompensationGraph(items, this);
    BitBtnOK = new SpeedButton("BitBtnOK", QStringLiteral("설정 "), this);
    BitBtnOK->onClick([this] { BitBtnOKClick(); });
    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    BitBtnCancel->onClick([this] { BitBtnCancelClick(); });
    layOut();
    // Opened at the size its layout needs: the fields' own wishes add up to more than a screen.
    resize(minimumSizeHint());
}

void OperatingForm::layOut() {
    auto* settings = new QGroupBox(QStringLiteral("운용설정 "), this);
    auto* grid = new QGridLayout(settings);
    // Two columns of rows in queue order. Hidden items stay out of the layout.
    QList<int>& rows = settingsRows;
    for (int i = 0; i < items.size(); ++i)
        if (items.def(i).placement == Placement::Settings)
            rows.append(i);
    // perColumn rounds up. Seven rows give four per column: rows 0 to 3 go on the left, and 4 to 6
    // go at grid rows 0 to 2 on the right. Each column takes two grid columns, box then controls.
    const int perColumn = int(rows.size() + 1) / 2;
    for (int n = 0; n < rows.size(); ++n) {
        const int column = n < perColumn ? 0 : 1;
        grid->addWidget(items.box(rows[n]), n % perColumn, column * 2);
        grid->addWidget(items.controls(rows[n]), n % perColumn, column * 2 + 1);
    }
    // The stretch row below the last row keeps the rows packed at the top when the graph is
    // taller.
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
    orderTabs();
}

void OperatingForm::addButton(SpeedButton* button) {
    // The tab chain is rebuilt so that Tab reaches the new button in its place before OK.
    buttonRow->insertWidget(buttonRow->indexOf(BitBtnOK), button);
    orderTabs();
}

void OperatingForm::orderTabs() {
    QList<QWidget*> chain;
    for (const QList<int>& part : {settingsRows, graph->placedItems()})
        for (int item : part)
            chain << items.box(item) << items.fields(item);
    // Stretch entries have no widget and are skipped, so only the buttons join, left to right.
    for (int i = 0; i < buttonRow->count(); ++i)
        if (QWidget* button = buttonRow->itemAt(i)->widget())
            chain << button;
    ChainTabOrder(chain);
}

void OperatingForm::showRegisters(const InputRegisterImage& regs) {
    items.fill(regs);
    graph->fill(regs);
    // Runs last because it reads the capacity and limit lists that the fill has just set.
    ChLimit_Display();
}

void OperatingForm::ChLimit_Display() {
    const auto* capacity = findChild<QComboBox*>(QStringLiteral("cbbB_CAPA"));
    const auto* limit = findChild<QComboBox*>(QStringLiteral("cbbCHLimit"));
    auto* label = findChild<QLabel*>(QStringLiteral("Label_ChLimitA"));
    // A dialog without the capacity or the limit item has nothing to compute, so the label stays
    // as it is.
    if (!capacity || !limit || !label)
        return;
    // The limit list counts in steps of 0.05 C: capacity x 5k hundredths of C.
    const int hundredths =
        int(std::trunc(CapacityAh(capacity->currentIndex()) * 5.0 * limit->currentIndex()));
    // hundredths / 100 drops the fraction: 100 Ah at entry 3 ("0.15C") gives 1500 and shows 15A,
    // while 150 Ah at entry 1 gives 750 and shows 7A.
    label->setText(QString::number(hundredths / 100) + QLatin1Char('A'));
}

} // namespace qvn
