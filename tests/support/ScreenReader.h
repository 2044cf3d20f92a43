#pragma once

// What a screen reader (or any accessibility client) does to a window: it presses a button
// through the accessibility interface, whether the window is shown or not.
#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>

namespace qvn::test {

// Presses button through the accessibility interface. True when the press took: the button is
// then down until its click runs, once control is back in the event loop. A disabled button
// takes no press.
inline bool PressAsScreenReader(QAbstractButton& button) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&button);
    if (!accessible || !accessible->actionInterface())
        return false;
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return button.isDown();
}

} // namespace qvn::test
