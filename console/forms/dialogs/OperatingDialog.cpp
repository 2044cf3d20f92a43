#include "OperatingDialog.h"

#include "console/core/RegisterMap.h"
#include "console/forms/main/Main.h"

#include <QCheckBox>

#include <algorithm>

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

} // namespace

OperatingDialog::OperatingDialog(TMain_Form& mainForm, const char* formName, const QString& caption,
                                 QList<ItemDef> itemDefs, QWidget* parent)
    : OperatingForm(formName, caption, std::move(itemDefs), parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {
    Point_Display();
}

void OperatingDialog::applyOperatorLevel(int level) {
    const VoltageLimits& limits = (level == 1 || level == 2) ? AdminLimits : UserLimits;
    SetVoltageLimit(*this, "ckbFLV", "mskFLV", limits.max, limits.floatCaption);
    SetVoltageLimit(*this, "ckbEQV", "mskEQV", limits.max, limits.equalizeCaption);
}

void OperatingDialog::Point_Display() {
    applyOperatorLevel(main.state.OperatorLevel);
    showRegisters(main.state.InputRegs);
}

void OperatingDialog::BitBtnOKClick() {
    const QList<RegisterWrite> pairs = items.build();
    if (pairs.isEmpty()) {
        items.untickAll();
        return;
    }
    // The queue is shared and sent one pair per echo: a batch started over a running one would
    // put two writes on the link. A refused OK keeps its ticks for the next try.
    if (!main.MayWrite(openedInSession))
        return;
    items.untickAll();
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
    // Any other way of closing gives the link back only when the dialog or its batch held it: on
    // TCP polling usually runs while the dialog is open. A batch still running goes on to its
    // end, closing write included, and polling resumes then.
    if (main.state.RectMode == rect_mode::DialogOwnsLink)
        main.giveLinkBack();
}

} // namespace qvn
