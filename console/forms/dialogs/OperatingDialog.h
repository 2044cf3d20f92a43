#pragma once

#include "shared/forms/OperatingForm.h"

// What both operating dialogs of the controller console do with their items: the fill from the
// last status read and the operator level, the OK that writes the ticked items as one batch
// through the main window, and giving the link back on every way of closing.
namespace qvn {

class TMain_Form;

class OperatingDialog : public OperatingForm {
    Q_OBJECT
public:
    // Fills every control from main.state.InputRegs and OperatorLevel. Callable again on an open
    // dialog to show a newer status read.
    void Point_Display();
    // Converts every ticked item, unticks all boxes and starts the batch. Refused while a batch
    // still runs (the operator is told; the ticks stay) and in an ended operator session; a text
    // that cannot be sent throws ConversionError before anything is queued or unticked.
    void BitBtnOKClick() override;

    // "나가기 ": the link goes back to polling (when a batch still runs, at its end).
    void BitBtnCancelClick() override;
    // Every way of closing: a link the dialog held goes back to polling. A batch still running
    // is not dropped: it writes all its registers, shows its box and gives the link back at its
    // end.
    void FormClose() override;

protected:
    // items: the dialog's items in queue order.
    OperatingDialog(TMain_Form& main, const char* formName, const QString& caption, QList<ItemDef> items,
                    QWidget* parent);

    TMain_Form& main;

private:
    // The operator session the dialog was opened in: it writes in no other.
    const int openedInSession;

    void applyOperatorLevel(int level);
    void startBatch(const QList<RegisterWrite>& pairs);
};

} // namespace qvn
