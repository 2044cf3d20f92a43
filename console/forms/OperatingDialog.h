#pragma once

#include "OperatingItems.h"
#include "shared/forms/SettingsDialog.h"
#include "shared/forms/SpeedButton.h"

class QHBoxLayout;

// What both operating dialogs do with their items: the fill from the last status read, the
// charge-current label, the OK that writes the ticked items as one batch through the main
// window, and giving the link back on every way of closing.
namespace qvn {

class CompensationGraph;
class TMain_Form;

class OperatingDialog : public SettingsDialog {
    Q_OBJECT
public:
    // Fills every control from main.state.InputRegs and OperatorLevel. Callable again on an open
    // dialog to show a newer status read.
    void Point_Display();
    // The charge-current limit in amperes for the capacity and limit lists as they stand.
    void ChLimit_Display();
    // Converts every ticked item, unticks all boxes and starts the batch. Ignored while a batch
    // still runs; a text that cannot be sent throws ConversionError before anything is queued
    // or unticked.
    void BitBtnOKClick();

    // "나가기 ": the link goes back to polling.
    void BitBtnCancelClick();
    // Every way of closing: a batch still running is abandoned, and a link the dialog held goes
    // back to polling.
    void FormClose() override;

protected:
    // items: the dialog's items in queue order.
    OperatingDialog(TMain_Form& main, const char* formName, const QString& caption, QList<ItemDef> items,
                    QWidget* parent);

    // Puts button in the button row, before OK.
    void addButton(SpeedButton* button);

    TMain_Form& main;
    OperatingItems items;

private:
    void layOut();
    void applyOperatorLevel(int level);
    void startBatch(const QList<RegisterWrite>& pairs);

    CompensationGraph* graph = nullptr;
    QHBoxLayout* buttonRow = nullptr;
    SpeedButton* BitBtnOK = nullptr;
    SpeedButton* BitBtnCancel = nullptr;
};

} // namespace qvn
