#include "SpeedButton.h"

#include "shared/platform/Notifier.h"

#include <QDialog>
#include <QPainter>
#include <QPointer>

#include <exception>

namespace qvn {

namespace {

QDialog* dialogOf(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(w))
            return dialog;
    }
    return nullptr;
}

} // namespace

SpeedButton::SpeedButton(const char* name, const QString& caption, QWidget* parent, ModalResult result)
    : QPushButton(caption, parent), modal(result) {
    setObjectName(QString::fromLatin1(name));
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    // Enter in a field must not click a speed button.
    setAutoDefault(false);
    setDefault(false);
    // Connected before any other slot can be: the handler runs first on a click.
    connect(this, &QPushButton::clicked, this, &SpeedButton::run);
}

void SpeedButton::onClick(std::function<void()> clickHandler) {
    handler = std::move(clickHandler);
}

void SpeedButton::enterEvent(QEnterEvent* event) {
    setFlat(false);
    QPushButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event) {
    setFlat(true);
    QPushButton::leaveEvent(event);
}

void SpeedButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    if (!isFlat())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
}

void SpeedButton::run() {
    const QPointer<SpeedButton> self(this);
    const QPointer<QDialog> dialog(dialogOf(this));
    try {
        if (handler)
            handler();
    } catch (const std::exception& error) {
        Notifier::current().error(QString::fromStdString(error.what()));
    }
    if (!self || !dialog || modal == ModalResult::None)
        return;
    dialog->done(modal == ModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace qvn
