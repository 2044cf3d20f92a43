#pragma once

#include <QPushButton>

// The push button of every form. Enter and Return press it while it has the focus, as Space
// does: engineers coming from other desktop programs expect it of a focused button. It is never a
// default button, so Enter in a field still presses nothing.
namespace qvn {

class KeyButton : public QPushButton {
    Q_OBJECT
public:
    explicit KeyButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace qvn
