#pragma once

#include "shared/controller/RegisterImages.h"
#include "shared/forms/OperatingItems.h"
#include "shared/forms/SettingsDialog.h"
#include "shared/forms/SpeedButton.h"

class QHBoxLayout;

// What every operating dialog of both consoles looks like and shows: the items in the group
// "운용설정 ", the compensation graph beside them, the charge-current label, and the buttons
// "설정 " and "나가기 ". What the OK sends and how the link is given back is the console's own.
namespace qvn {

class CompensationGraph;

class OperatingForm : public SettingsDialog {
    Q_OBJECT
public:
    // The charge-current limit in amperes for the capacity and limit lists as they stand.
    void ChLimit_Display();

    // "설정 ": sends the ticked items; the dialog stays open.
    virtual void BitBtnOKClick() = 0;
    // "나가기 ": the dialog closes after it.
    virtual void BitBtnCancelClick() = 0;

protected:
    // items: the dialog's items in the order its OK visits them.
    OperatingForm(const char* formName, const QString& caption, QList<ItemDef> items, QWidget* parent);

    // Sets every item, the graph and the charge-current label from regs.
    void showRegisters(const InputRegisterImage& regs);
    // Puts button in the button row, before OK.
    void addButton(SpeedButton* button);

    OperatingItems items;

private:
    void layOut();
    // Tab goes down the settings group column by column, then over the graph, then along the
    // buttons.
    void orderTabs();

    CompensationGraph* graph = nullptr;
    QHBoxLayout* buttonRow = nullptr;
    QList<int> settingsRows; // the items of the settings group, column by column
    SpeedButton* BitBtnOK = nullptr;
    SpeedButton* BitBtnCancel = nullptr;
};

} // namespace qvn
