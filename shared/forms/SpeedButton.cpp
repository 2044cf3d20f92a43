/*
 * Implements the flat settings-dialog button. The constructor connects clicked to run(), which
 * calls the stored handler, shows any std::exception through Notifier, then ends the nearest
 * enclosing QDialog with the button's modal result. Enter, leave and focus events each recompute
 * the frame from hover and focus, and paintEvent draws a thin rounded outline only while the
 * button is flat.
 */
#include "SpeedButton.h"

#include "shared/platform/Notifier.h"

#include <QDialog>
#include <QPainter>
#include <QPointer>

#include <exception>

namespace qvn {

namespace {

// Starts at the parent, not the widget, and returns the nearest QDialog ancestor; a button outside
// any dialog gets nullptr and its modal result is then ignored.
QDialog* dialogOf(QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(w))
            return dialog;
    }
    return nullptr;
}

} // namespace

SpeedButton::SpeedButton(const char* name, const QString& caption, QWidget* parent, ModalResult result)
    : KeyButton(caption, parent), modal(result) {
    setObjectName(QString::fromLatin1(name));
    setFlat(true);
    // Tab, not a click: a click must leave the focus in the field the operator typed into.
    setFocusPolicy(Qt::TabFocus);
    // Connected before any other slot can be: the handler runs first on a click.
    connect(this, &QPushButton::clicked, this, &SpeedButton::run);
}

void SpeedButton::onClick(std::function<void()> clickHandler) {
    handler = std::move(clickHandler);
}

// Framed while under the mouse or focused: losing the focus with the mouse still over it keeps the
// frame.
void SpeedButton::frame(bool underMouse) {
    setFlat(!underMouse && !hasFocus());
}

void SpeedButton::enterEvent(QEnterEvent* event) {
    frame(true);
    KeyButton::enterEvent(event);
}

void SpeedButton::leaveEvent(QEvent* event) {
    frame(false);
    KeyButton::leaveEvent(event);
}

void SpeedButton::focusInEvent(QFocusEvent* event) {
    KeyButton::focusInEvent(event);
    frame(underMouse());
}

void SpeedButton::focusOutEvent(QFocusEvent* event) {
    KeyButton::focusOutEvent(event);
    frame(underMouse());
}

void SpeedButton::paintEvent(QPaintEvent* event) {
    KeyButton::paintEvent(event);
    if (!isFlat())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    // Inset by 1.5 pixels so the antialiased one-pixel pen stays inside the widget instead of
    // being clipped at its edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 3, 3);
}

void SpeedButton::run() {
    // Both pointers are taken before the handler runs, since the handler may delete the button or
    // its dialog; QPointer then reads null and the check below returns instead of touching them.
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
    // Ok gives Accepted and Cancel gives Rejected; when the dialog is a SettingsDialog, its done()
    // override runs FormClose once before hiding.
    dialog->done(modal == ModalResult::Ok ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace qvn
