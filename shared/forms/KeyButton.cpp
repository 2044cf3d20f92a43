#include "KeyButton.h"

#include <QKeyEvent>

namespace qvn {

KeyButton::KeyButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Qt makes a dialog's buttons auto-default: Enter in an edit would press them.
    setAutoDefault(false);
    setDefault(false);
}

void KeyButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries the keypad modifier; Ctrl+Enter and the like are someone else's.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QPushButton::keyPressEvent(event);
        return;
    }
    // A key held down presses once, as Space does.
    if (!event->isAutoRepeat())
        click();
    event->accept();
}

} // namespace qvn
