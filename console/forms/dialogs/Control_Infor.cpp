// The controller information dialog.
#include "Control_Infor.h"

#include "console/core/ControllerInfoView.h"
#include "console/forms/main/Main.h"
#include "shared/forms/EngCalendar.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "shared/platform/Clock.h"
#include "shared/text/Serfunc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace qvn {

namespace {

constexpr int HVersionLength = 2;
constexpr int SNLength = 8;
constexpr int YearLength = 4;

QLineEdit* edit(const char* name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

QLabel* caption(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// A record shown must reach the fields whole: a hardware version of 255 or a nine-digit serial
// number cut to the field's typing limit would be written back changed. The limit grows to the
// text shown; the operator types within it.
void ShowUncut(QLineEdit& field, const QString& text, int formLength) {
    field.setMaxLength(std::max(formLength, int(text.size())));
    field.setText(text);
}

} // namespace

TfrmSiteSet::TfrmSiteSet(TMain_Form& mainForm, QWidget* parent)
    : SettingsDialog("frmSiteSet", QStringLiteral("제어유니트 관리 "), parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {
    buildForm();
    connect(cbMonth, &QComboBox::activated, this, [this] { cbMonthChange(); });
    BitBtnSet->onClick(this, &TfrmSiteSet::BitBtnSetClick);
    BitBtnCancel->onClick(this, &TfrmSiteSet::BitBtnCancelClick);
    FormCreate();
}

void TfrmSiteSet::buildForm() {
    edtMVersion = edit("edtMVersion", this);
    edtHVersion = edit("edtHVersion", this);
    edtHVersion->setMaxLength(HVersionLength);
    edtSN = edit("edtSN", this);
    edtSN->setMaxLength(SNLength);
    auto* fields = new QGridLayout;
    fields->addWidget(caption("Label1", QStringLiteral("F/W"), this), 0, 0);
    fields->addWidget(edtMVersion, 0, 1);
    fields->addWidget(caption("Label2", QStringLiteral("H/W"), this), 1, 0);
    fields->addWidget(edtHVersion, 1, 1);
    fields->addWidget(caption("Label3", QStringLiteral("S/N"), this), 2, 0);
    fields->addWidget(edtSN, 2, 1);

    GroupBox1 = new QGroupBox(QStringLiteral("제조일 "), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    spinedtYear = new SpinField("spinedtYear", SpinField::Kind::Integer, GroupBox1);
    spinedtYear->setRange(2001, 2999);
    spinedtYear->setMaxLength(YearLength);
    spinedtYear->setValue(2001);
    cbMonth = new QComboBox(GroupBox1);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    for (int month = 1; month <= 12; ++month)
        cbMonth->addItem(QString::fromLatin1(IntToZeroPad(month, 2)));
    cbMonth->setCurrentIndex(-1);
    EngCalendar1 = new TEngCalendar("EngCalendar1", GroupBox1);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(spinedtYear);
    dateRow->addWidget(caption("Label4", QStringLiteral("년 "), GroupBox1));
    dateRow->addWidget(cbMonth);
    dateRow->addWidget(caption("Label5", QStringLiteral("월 "), GroupBox1));
    dateRow->addStretch(1);
    auto* dateColumn = new QVBoxLayout(GroupBox1);
    dateColumn->addLayout(dateRow);
    dateColumn->addWidget(EngCalendar1);

    BitBtnSet = new SpeedButton("BitBtnSet", QStringLiteral("설정 "), this);
    BitBtnCancel = new SpeedButton("BitBtnCancel", QStringLiteral("나가기 "), this, ModalResult::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BitBtnSet);
    buttons->addWidget(BitBtnCancel);

    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addWidget(GroupBox1);
    column->addLayout(buttons);
}

void TfrmSiteSet::FormCreate() {
    BitBtnSet->setVisible(main.state.ConnMode == ConnSerial && main.state.OperatorLevel == 2);
    SiteInfo_Display();
}

void TfrmSiteSet::SiteInfo_Display() {
    const ControllerInfoTexts texts = SiteInfoTexts(main.state.ControllerInfo, Clock::now().date());
    edtMVersion->setText(texts.MVersion);
    ShowUncut(*edtHVersion, texts.HVersion, HVersionLength);
    ShowUncut(*spinedtYear, texts.YearText, YearLength);
    const bool monthListed = texts.month >= 1 && texts.month <= 12;
    {
        const QSignalBlocker quiet(cbMonth);
        cbMonth->setCurrentIndex(monthListed ? texts.month - 1 : -1);
    }
    // The calendar keeps its own year and takes the record's month and day. What it cannot show
    // in that year (29 February of a common year, day 0, month 13) leaves no day chosen, in the
    // month listed, so "설정 " writes only a day the operator sees.
    const int calendarYear = EngCalendar1->year();
    if (!EngCalendar1->setDate(calendarYear, texts.month, texts.day))
        EngCalendar1->showMonth(calendarYear, monthListed ? texts.month : EngCalendar1->month());
    ShowUncut(*edtSN, texts.SN, SNLength);
}

void TfrmSiteSet::cbMonthChange() {
    const int year = int(spinedtYear->value());
    if (year == 0 || cbMonth->currentIndex() < 0)
        return;
    EngCalendar1->moveToMonth(year, cbMonth->currentIndex() + 1);
}

void TfrmSiteSet::BitBtnSetClick() {
    // Offered to the super operator on the serial link only; a hidden button is still pressed
    // through the accessibility interface.
    if (!BitBtnSet->isVisibleTo(this))
        return;
    const QByteArray frame =
        ControllerInfoFrame({edtHVersion->text(), spinedtYear->text(), cbMonth->currentText(),
                             EngCalendar1->day(), edtSN->text()});
    if (!main.MayWrite(openedInSession))
        return;
    main.SendRecordFrame(frame);
}

void TfrmSiteSet::BitBtnCancelClick() {
    // The button's modal result closes the dialog after this.
    main.giveLinkBack();
}

void TfrmSiteSet::FormClose() {
    main.giveLinkBack();
}

} // namespace qvn
