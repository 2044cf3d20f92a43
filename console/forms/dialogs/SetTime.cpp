#include "SetTime.h"

#include "console/core/RegisterMap.h"
#include "console/forms/main/Main.h"
#include "shared/forms/EngCalendar.h"
#include "shared/forms/SpeedButton.h"
#include "shared/forms/SpinField.h"
#include "shared/forms/WriteBatch.h"
#include "shared/platform/Clock.h"
#include "shared/platform/Notifier.h"
#include "shared/text/MonthLength.h"
#include "shared/text/Serfunc.h"
#include "shared/text/ValueConversion.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

namespace qvn {

namespace {

// One register of the controller's clock as the OK sends it.
struct ClockPart {
    Register reg;
    int width; // digits its text must have once zero-padded
    int low;   // what the controller's clock can hold
    int high;
};

// Registers 1 to 6, which is also the order the form reads its fields in: a text that is no
// number is reported for the first such field.
constexpr std::array<ClockPart, 6> ClockParts{{
    {reg::ClockYear, 4, 0, 9999},
    {reg::ClockMonth, 2, 1, 12},
    {reg::ClockDay, 2, 1, 31},
    {reg::ClockHour, 2, 0, 23},
    {reg::ClockMinute, 2, 0, 59},
    {reg::ClockSecond, 2, 0, 59},
}};

// ClockParts in the order they are queued: the second, then year to minute. The queue sends
// the pair queued last first, so the wire carries minute, hour, day, month, year, second.
constexpr std::array<size_t, 6> QueueOrder{5, 0, 1, 2, 3, 4};

// The six pairs to queue for the texts of ClockParts. Every text is converted first:
// IntegerFromText throws for one that is no number, an emptied field's too (a field is refilled
// only when the operator leaves it, and Tab onto "설정" does not leave it). A value the
// controller's clock cannot hold, whose zero-padded digits are not exactly its part's width,
// throws as well: the fields bring typed text into range only when the operator leaves them, so
// hour 24, month 13 or a negative number reach the OK as typed. A setting that is not sent says
// why.
QList<RegisterWrite> ClockWrites(const std::array<QString, 6>& texts) {
    std::array<int, 6> values{};
    for (size_t i = 0; i < ClockParts.size(); ++i) {
        const ClockPart& part = ClockParts[i];
        values[i] = IntegerFromText(texts[i]);
        if (IntToZeroPad(values[i], part.width).size() != part.width || values[i] < part.low ||
            values[i] > part.high)
            throw ConversionError(QStringLiteral("'%1' is out of the clock's range %2 to %3")
                                      .arg(texts[i])
                                      .arg(part.low)
                                      .arg(part.high)
                                      .toStdString());
    }
    QList<RegisterWrite> writes;
    for (size_t i : QueueOrder)
        writes.append({ClockParts[i].reg.number, values[i]});
    return writes;
}

QLabel* caption(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

SpinField* wholeField(const char* name, int min, int max, int maxLength, QWidget* parent) {
    auto* field = new SpinField(name, SpinField::Kind::Integer, parent);
    field->setRange(min, max);
    field->setMaxLength(maxLength);
    field->setValue(min);
    return field;
}

} // namespace

TfrmSetTime::TfrmSetTime(TMain_Form& mainForm, QWidget* parent)
    : SettingsDialog("frmSetTime", QStringLiteral("날짜/시간 설정 "), parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {
    buildForm();
    connectHandlers();
    FormCreate();
}

void TfrmSetTime::buildForm() {
    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    tabDate = new QWidget;
    tabDate->setObjectName(QStringLiteral("tabDate"));
    pc->addTab(tabDate, QStringLiteral("날짜 / 시간"));

    GroupBox1 = new QGroupBox(QStringLiteral("날짜"), tabDate);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    spinedtYear = wholeField("spinedtYear", 2001, 2999, 4, GroupBox1);
    spinedtYear->setValue(2004);
    cbMonth = new QComboBox(GroupBox1);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    for (int month = 1; month <= 12; ++month)
        cbMonth->addItem(QString::fromLatin1(IntToZeroPad(month, 2)));
    // A month typed into the edit field the opener adds must not become a new entry.
    cbMonth->setInsertPolicy(QComboBox::NoInsert);
    cbMonth->setCurrentIndex(-1);
    EngCalendar1 = new TEngCalendar("EngCalendar1", GroupBox1);

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(spinedtYear);
    dateRow->addWidget(caption("Label1", QStringLiteral("년"), GroupBox1));
    dateRow->addWidget(cbMonth);
    dateRow->addWidget(caption("Label2", QStringLiteral("월"), GroupBox1));
    dateRow->addStretch(1);
    auto* dateColumn = new QVBoxLayout(GroupBox1);
    dateColumn->addLayout(dateRow);
    dateColumn->addWidget(EngCalendar1);

    GroupBox2 = new QGroupBox(QStringLiteral("시간"), tabDate);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    spinedtHour = wholeField("spinedtHour", 0, 23, 2, GroupBox2);
    spinedtMIn = wholeField("spinedtMIn", 0, 59, 2, GroupBox2);
    spinedtSec = wholeField("spinedtSec", 0, 59, 2, GroupBox2);
    auto* timeRow = new QHBoxLayout(GroupBox2);
    timeRow->addWidget(spinedtHour);
    timeRow->addWidget(caption("Label3", QStringLiteral("시"), GroupBox2));
    timeRow->addWidget(spinedtMIn);
    timeRow->addWidget(caption("Label4", QStringLiteral("분"), GroupBox2));
    timeRow->addWidget(spinedtSec);
    timeRow->addWidget(caption("Label5", QStringLiteral("초"), GroupBox2));

    auto* tabColumn = new QVBoxLayout(tabDate);
    tabColumn->addWidget(GroupBox1);
    tabColumn->addWidget(GroupBox2);

    Button1 = new SpeedButton("Button1", QStringLiteral("현재 날짜/시간"), this);
    bbtOK = new SpeedButton("bbtOK", QStringLiteral("설정"), this);
    bbtCancel = new SpeedButton("bbtCancel", QStringLiteral("닫기"), this, ModalResult::Cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addStretch(1);
    buttons->addWidget(bbtOK);
    buttons->addWidget(bbtCancel);

    auto* column = new QVBoxLayout(this);
    column->addWidget(pc);
    column->addLayout(buttons);
}

void TfrmSetTime::connectHandlers() {
    // The operator's input only: the preset sets the texts without running these.
    connect(spinedtYear, &SpinField::textEdited, this,
            [this] { runGuarded(&TfrmSetTime::spinedtYearChange); });
    connect(cbMonth, &QComboBox::currentTextChanged, this,
            [this] { runGuarded(&TfrmSetTime::cbMonthChange); });
    connect(spinedtYear, &SpinField::exited, this, &TfrmSetTime::spinedtYearExit);
    connect(spinedtHour, &SpinField::exited, this, &TfrmSetTime::spinedtHourExit);
    connect(spinedtMIn, &SpinField::exited, this, &TfrmSetTime::spinedtMInExit);
    connect(spinedtSec, &SpinField::exited, this, &TfrmSetTime::spinedtSecExit);
    bbtOK->onClick(this, &TfrmSetTime::bbtOKClick);
    bbtCancel->onClick(this, &TfrmSetTime::bbtCancelClick);
    Button1->onClick(this, &TfrmSetTime::Button1Click);
}

void TfrmSetTime::runGuarded(void (TfrmSetTime::*handler)()) {
    try {
        (this->*handler)();
    } catch (const std::exception& error) {
        Notifier::current().error(QString::fromStdString(error.what()));
    }
}

void TfrmSetTime::FormCreate() {
    // A plain list; the opener adds the edit field.
    cbMonth->setEditable(false);
}

void TfrmSetTime::allowTypedMonth() {
    cbMonth->setEditable(true);
}

bool TfrmSetTime::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::WindowDeactivate:
        // The window that takes over is already the active one here; none means another
        // program has it.
        leftForOwnWindow = QApplication::activeWindow() != nullptr;
        break;
    case QEvent::WindowActivate:
        // Back from another window of this program, such as the box a finished write shows: the
        // fields show the PC's clock again. Back from another program, what the operator typed
        // stays.
        if (leftForOwnWindow)
            FormActivate();
        leftForOwnWindow = false;
        break;
    default:
        break;
    }
    return SettingsDialog::event(event);
}

void TfrmSetTime::showEvent(QShowEvent* event) {
    prepareMonthEdit();
    FormActivate();
    SettingsDialog::showEvent(event);
}

void TfrmSetTime::prepareMonthEdit() {
    QLineEdit* edit = cbMonth->lineEdit();
    if (!edit)
        return;
    edit->setMaxLength(2);
    // The OK reads the text as typed: an inline completion would turn "1" into "10".
    cbMonth->setCompleter(nullptr);
}

void TfrmSetTime::FormActivate() {
    const QDateTime now = Clock::now();
    const QDate date = now.date();
    const QTime time = now.time();
    spinedtYear->setText(QString::number(date.year()));
    setMonthText(date.month());
    EngCalendar1->setDate(date.year(), date.month(), date.day());
    spinedtHour->setText(QString::number(time.hour()));
    spinedtMIn->setText(QString::number(time.minute()));
    spinedtSec->setText(QString::number(time.second()));
}

void TfrmSetTime::setMonthText(int month) {
    // The calendar is set with the rest of the preset, not by the month handler.
    const QSignalBlocker quiet(cbMonth);
    cbMonth->setCurrentIndex(month - 1);
    // The edit field shows the number as it is, June as "6"; a plain list can show only its
    // own entries.
    if (cbMonth->isEditable())
        cbMonth->setEditText(QString::number(month));
}

void TfrmSetTime::Button1Click() {
    FormActivate();
}

void TfrmSetTime::cbMonthChange() {
    followMonthAndYear();
}

void TfrmSetTime::spinedtYearChange() {
    if (spinedtYear->text().isEmpty())
        spinedtYear->setValue(spinedtYear->minValue());
    followMonthAndYear();
}

void TfrmSetTime::followMonthAndYear() {
    const int year = int(spinedtYear->value());
    const QString monthText = cbMonth->currentText();
    if (year == 0 || monthText.isEmpty())
        return;
    const int month = IntegerFromText(monthText);
    const int length = MonthLength(year, month);
    // No such month: the calendar stays where it is.
    if (length == 0)
        return;
    EngCalendar1->setDate(year, month, std::min(EngCalendar1->day(), length));
}

void TfrmSetTime::refillEmpty(SpinField& field) {
    if (field.text().isEmpty())
        field.setText(QString::number(int(field.minValue())));
}

void TfrmSetTime::spinedtYearExit() {
    refillEmpty(*spinedtYear);
}

void TfrmSetTime::spinedtHourExit() {
    refillEmpty(*spinedtHour);
}

void TfrmSetTime::spinedtMInExit() {
    refillEmpty(*spinedtMIn);
}

void TfrmSetTime::spinedtSecExit() {
    refillEmpty(*spinedtSec);
}

void TfrmSetTime::bbtOKClick() {
    const QList<RegisterWrite> writes =
        ClockWrites({spinedtYear->text(), cbMonth->currentText(), QString::number(EngCalendar1->day()),
                     spinedtHour->text(), spinedtMIn->text(), spinedtSec->text()});
    // A new batch would empty the queue under the one still waiting for its echoes.
    if (!main.MayWrite(openedInSession))
        return;
    main.state.RegWriteQueue.begin();
    for (const RegisterWrite& write : writes)
        main.QueueWrite(write.reg, write.word);
    main.StartWrites();
}

void TfrmSetTime::bbtCancelClick() {
    main.giveLinkBack();
}

void TfrmSetTime::FormClose() {
    // Polling was held for the dialog (serial) or for a batch still running (TCP). A clock batch
    // still running writes the rest of the clock after the dialog is gone, and gives the link
    // back at its end: half a clock would leave the controller's date wrong.
    if (main.state.RectMode == rect_mode::DialogOwnsLink)
        main.giveLinkBack();
}

} // namespace qvn
