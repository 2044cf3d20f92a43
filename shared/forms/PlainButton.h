#pragma once

#include "shared/forms/KeyButton.h"

namespace qvn {

// A form's push button, named as the form names it: never the default button (Enter in an edit
// presses nothing), pressed by Enter while it has the focus.
inline QPushButton* PlainButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new KeyButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace qvn
