// The calibration dialog.
#include "AD_Setting.h"

#include "console/forms/widgets/MaskField.h"
#include "shared/forms/SpeedButton.h"
#include "shared/text/ValueConversion.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qvn {

// One row per CalibrationItems entry, in table order, so boxes[i], fields[i] and
// CalibrationItems[i] always describe the same item.
TfrmSetting::TfrmSetting(TMain_Form& mainForm, QWidget* parent)
    : RegisterDialog(mainForm, "frmSetting", QStringLiteral("계측값 설정 "), parent) {
    FlatGroupBox1 = new QGroupBox(QStringLiteral("계측값 설정 "), this);
    FlatGroupBox1->setObjectName(QStringLiteral("FlatGroupBox1"));
    auto* grid = new QGridLayout(FlatGroupBox1);
    for (int row = 0; row < int(CalibrationItems.size()); ++row) {
        const CalibrationItem& item = CalibrationItems[size_t(row)];
        auto* box = new QCheckBox(QString::fromUtf8(item.caption), FlatGroupBox1);
        box->setObjectName(QString::fromLatin1(item.box));
        auto* field = new MaskField(item.field, QString::fromLatin1(item.pattern), FlatGroupBox1);
        // Zeros in every place: 000.0, 00.00 or 00.
        field->setText(QString(QString::fromLatin1(item.pattern)).remove(QLatin1Char('.')));
        grid->addWidget(box, row, 0);
        grid->addWidget(field, row, 1);
        grid->addWidget(new QLabel(QString::fromLatin1(item.unit), FlatGroupBox1), row, 2);
        boxes.append(box);
        fields.append(field);
    }

    BitBtnOK = new SpeedButton("BitBtnOK", QStringLiteral("설정 "), this);
    BitBtnOK->onClick(this, &TfrmSetting::BitBtnOKClick);
    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    BitBtnCancel->onClick(this, &TfrmSetting::BitBtnCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnOK);
    buttons->addWidget(BitBtnCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(FlatGroupBox1);
    column->addLayout(buttons);
}

// Each row's value is taken first; a ticked, nonzero row goes in with its register and a word
// built from the value and the field's text.
void TfrmSetting::BitBtnOKClick() {
    QList<RegisterWrite> pairs;
    for (int i = 0; i < int(CalibrationItems.size()); ++i) {
        // The value comes from digits() and is only tested for zero here; RegisterWord receives
        // both it and the field's text.
        const qint64 value = WholeFromText(fields[i]->digits());
        // A ticked item left at zero writes nothing.
        if (boxes[i]->isChecked() && value != 0)
            pairs.append(
                {CalibrationItems[i].reg, RegisterWord(value, WordSign::Unsigned, fields[i]->text())});
    }
    // mayWrite is asked only when something is to be written; an OK with nothing to write still
    // unticks every box and calls writeBatch with an empty list.
    if (!pairs.isEmpty() && !mayWrite())
        return;
    for (QCheckBox* box : boxes)
        box->setChecked(false);
    writeBatch(pairs);
}

// leave() is the way out here; the button also carries ModalResult::Cancel.
void TfrmSetting::BitBtnCancelClick() {
    leave();
}

} // namespace qvn
