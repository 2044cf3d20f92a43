// What both BQL counter dialogs do: the fill, the two words of the count, the OK.
#include "BqlCount.h"

#include "console/forms/main/Main.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "shared/text/ValueConversion.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qvn {

namespace {

// What the field offers: seconds up to about ten days, in whole steps.
constexpr double FieldMax = 900000;
constexpr int SecondsPerHour = 3600;

} // namespace

QList<RegisterWrite> BqlCountWrites(const BqlCounterDef& counter, const QString& text) {
    const qint64 count = WholeFromText(text);
    // Two 16-bit words hold no more and nothing negative: cut to 32 bits the count would be
    // another one.
    if (count < 0 || count > BqlCountMax)
        throw ConversionError(QStringLiteral("'%1' is out of the counter's range 0 to %2")
                                  .arg(text)
                                  .arg(BqlCountMax)
                                  .toStdString());
    return {{counter.high.number, int(count / 65536)}, {counter.low.number, int(count % 65536)}};
}

BqlCountDialog::BqlCountDialog(TMain_Form& mainForm, const BqlCounterDef& def, QWidget* parent)
    : RegisterDialog(mainForm, def.formName, QString::fromUtf8(def.caption), parent), counter(def) {
    Label_BqlHour = new QLabel(this);
    Label_BqlHour->setObjectName(QStringLiteral("Label_BqlHour"));
    rgInitial = new QGroupBox(this);
    rgInitial->setObjectName(QStringLiteral("rgInitial"));
    countBox = new QCheckBox(QString::fromUtf8(def.boxCaption), rgInitial);
    countBox->setObjectName(QString::fromLatin1(def.boxName));
    countField = new SpinField(def.fieldName, SpinField::Kind::Decimal, rgInitial);
    countField->setRange(0, FieldMax);
    countField->setIncrement(1.0);
    auto* row = new QHBoxLayout(rgInitial);
    row->addWidget(countBox);
    row->addWidget(countField, 1);

    BitBtnI_OK = new SpeedButton("BitBtnI_OK", QStringLiteral("설정 "), this);
    BitBtnI_OK->onClick(this, &BqlCountDialog::BitBtnI_OKClick);
    BitBtnI_Cancel = new SpeedButton("BitBtnI_Cancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    BitBtnI_Cancel->onClick(this, &BqlCountDialog::BitBtnI_CancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnI_OK);
    buttons->addWidget(BitBtnI_Cancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label_BqlHour);
    column->addWidget(rgInitial);
    column->addLayout(buttons);

    FormCreate();
}

void BqlCountDialog::FormCreate() {
    const InputRegisterImage& regs = main.state.InputRegs;
    // Set as a value, so a count beyond the field's range shows as its maximum.
    countField->setValue(
        double(CombineWords(regs[size_t(counter.high.number)], regs[size_t(counter.low.number)])));
    const int hours = regs[size_t(reg::BqlCheckHour.number)];
    Label_BqlHour->setText(QString::number(hours) + QStringLiteral("시간(") +
                           QString::number(qint64(hours) * SecondsPerHour) + QLatin1Char(')'));
}

void BqlCountDialog::BitBtnI_OKClick() {
    if (!countBox->isChecked())
        return;
    const QList<RegisterWrite> pairs = BqlCountWrites(counter, countField->text());
    if (!mayWrite())
        return;
    countBox->setChecked(false);
    writeBatch(pairs);
}

void BqlCountDialog::BitBtnI_CancelClick() {
    leave();
}

} // namespace qvn
