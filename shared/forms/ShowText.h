#pragma once

#include <QLineEdit>
#include <QString>

namespace qvn {

// Puts a polled value into a line edit unless it shows it already. QLineEdit::setText with the
// text it holds still clears the selection and the undo history and repaints, and most values
// read from the controller are the same from one reply to the next.
inline void ShowText(QLineEdit& edit, const QString& text) {
    if (edit.text() != text)
        edit.setText(text);
}

} // namespace qvn
