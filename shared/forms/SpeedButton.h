#pragma once

#include "shared/forms/KeyButton.h"

#include <functional>

// The flat buttons of the settings dialogs. A click takes no focus, so a spin field keeps the
// text the operator typed (it is brought into range only when it loses the focus) and the OK
// reads that text as shown. Tab reaches them, and Enter or Space presses the one focused: a form
// can be confirmed and left from the keyboard.
namespace qvn {

// What a button does to its dialog after its handler.
enum class ModalResult {
    None,   // nothing: the dialog stays open
    Ok,     // done(QDialog::Accepted)
    Cancel, // done(QDialog::Rejected)
};

class SpeedButton : public KeyButton {
    Q_OBJECT
public:
    SpeedButton(const char* name, const QString& caption, QWidget* parent = nullptr,
                ModalResult result = ModalResult::None);

    // The click handler, run on every click. Use it rather than clicked(): an exception from it
    // is shown as an error box, and the modal result applies after it.
    void onClick(std::function<void()> handler);
    template <class Form> void onClick(Form* form, void (Form::*handler)()) {
        onClick([form, handler]() { (form->*handler)(); });
    }

    void setModalResult(ModalResult result) { modal = result; }
    ModalResult modalResult() const { return modal; }

protected:
    // Flat until the mouse is over it, then framed like a button: with no frame at all it reads as
    // a label. Framed too while it has the keyboard focus: the operator sees which one Enter
    // presses.
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // At rest a thin outline still marks it as a button: flat with nothing around its caption, it
    // reads as a label (in the dialogs' pictures no mouse is over any of them).
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs the handler; a failure is shown, and a modal result still ends the dialog after it.
    void run();
    void frame(bool underMouse);

    std::function<void()> handler;
    ModalResult modal;
};

} // namespace qvn
