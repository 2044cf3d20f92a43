#include "SpinField.h"

#include "FieldWidth.h"
#include "shared/forms/SpeedButton.h"
#include "shared/text/ValueConversion.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace qvn {

namespace {

constexpr int ButtonWidth = 16;

// Decimals a value stepped by step shows: 0.1 steps show one, whole steps none.
int StepDecimals(double step) {
    int decimals = 0;
    for (double scaled = step; decimals < 6 && std::abs(scaled - std::round(scaled)) > 1e-9; scaled *= 10)
        ++decimals;
    return decimals;
}

} // namespace

SpinField::SpinField(const char* name, Kind kind, QWidget* parent) : QLineEdit(parent), numbers(kind) {
    setObjectName(QString::fromLatin1(name));
    up = arrowButton("upButton", Qt::UpArrow, 1);
    down = arrowButton("downButton", Qt::DownArrow, -1);
    setTextMargins(0, 0, ButtonWidth, 0);
}

QToolButton* SpinField::arrowButton(const char* name, Qt::ArrowType arrow, double direction) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setAutoRepeat(true);
    // The field keeps the focus while the operator steps.
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::ArrowCursor);
    connect(button, &QToolButton::clicked, this, [this, direction]() { stepBy(direction * step); });
    return button;
}

void SpinField::setMinValue(double value) {
    low = value;
    updateGeometry();
}

void SpinField::setMaxValue(double value) {
    high = value;
    updateGeometry();
}

void SpinField::setRange(double min, double max) {
    low = min;
    high = max;
    updateGeometry();
}

void SpinField::setIncrement(double value) {
    step = value;
    updateGeometry();
}

QString SpinField::widestText() const {
    if (low == high && !openRangeWidest.isEmpty())
        return openRangeWidest;
    const int decimals = numbers == Kind::Decimal ? StepDecimals(step) : 0;
    auto text = [&](double value) {
        return numbers == Kind::Integer ? QString::number(std::llround(value))
                                        : QString::number(value, 'f', decimals);
    };
    const QString lowText = text(low);
    const QString highText = text(high);
    return fontMetrics().horizontalAdvance(lowText) > fontMetrics().horizontalAdvance(highText) ? lowText
                                                                                                : highText;
}

void SpinField::setWidestText(const QString& text) {
    openRangeWidest = text;
    updateGeometry();
}

QSize SpinField::minimumSizeHint() const {
    QSize size = QLineEdit::minimumSizeHint();
    size.setWidth(std::max(size.width(), WidthFor(*this, widestText())));
    return size;
}

QSize SpinField::sizeHint() const {
    QSize size = QLineEdit::sizeHint();
    size.setWidth(std::max(size.width(), minimumSizeHint().width()));
    return size;
}

double SpinField::limited(double value) const {
    if (low == high)
        return value;
    return std::clamp(value, std::min(low, high), std::max(low, high));
}

QString SpinField::shown(double value) const {
    if (numbers == Kind::Integer)
        return QString::number(std::llround(value));
    return QString::number(value, 'g', 9);
}

double SpinField::value() const {
    if (numbers == Kind::Integer) {
        const std::optional<int> whole = ReadInteger(text());
        return whole ? *whole : low;
    }
    return ReadFloat(text()).value_or(low);
}

void SpinField::setValue(double value) {
    setText(shown(limited(value)));
}

void SpinField::stepBy(double delta) {
    if (isReadOnly())
        return;
    setValue(value() + delta);
    // A step is the operator's own input, like typing.
    emit textEdited(text());
}

bool SpinField::acceptsCharacter(QChar c) const {
    if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+') || c == QLatin1Char('-'))
        return true;
    return numbers == Kind::Decimal &&
           (c == QLatin1Char('.') || c == QLatin1Char('e') || c == QLatin1Char('E'));
}

void SpinField::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        stepBy(event->key() == Qt::Key_Up ? step : -step);
        event->accept();
        return;
    }
    // Characters that belong in no number are not typed; shortcuts and editing keys pass.
    const QString typed = event->text();
    const bool shortcut = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!shortcut && !typed.isEmpty() && typed.at(0).isPrint() &&
        !std::all_of(typed.begin(), typed.end(), [this](QChar c) { return acceptsCharacter(c); })) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A message box or menu opening over the dialog is not the operator leaving the field.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    // Nor is moving onto a speed button with Tab: a click on one leaves the focus here, so its
    // handler reads the text as typed, and the keyboard's way to it must read the same.
    if (qobject_cast<SpeedButton*>(QApplication::focusWidget()))
        return;
    // A text that is no number stays as typed, for the OK to refuse.
    const bool isNumber =
        numbers == Kind::Integer ? ReadInteger(text()).has_value() : ReadFloat(text()).has_value();
    if (isNumber && limited(value()) != value())
        setValue(value());
    emit exited();
}

void SpinField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    const int half = height() / 2;
    up->setGeometry(width() - ButtonWidth, 0, ButtonWidth, half);
    down->setGeometry(width() - ButtonWidth, half, ButtonWidth, height() - half);
}

} // namespace qvn
