#pragma once

#include "shared/forms/NamedDialog.h"

// The base of the settings dialogs. Every way of closing (a button's modal result, Esc, the
// title bar, close(), accept(), reject(), done()) runs FormClose() once per opening, and no
// button is a default button: Enter in a field clicks nothing.
namespace qvn {

class SettingsDialog : public NamedDialog {
    Q_OBJECT
public:
    using NamedDialog::NamedDialog;

    // accept(), reject(), Esc and the title bar all end here; QDialog sends them no closeEvent.
    void done(int result) override;
    void setVisible(bool visible) override;

    // The form's close handler: runs before the dialog hides, once per opening. An exception
    // from it is shown as an error box and the dialog still closes.
    virtual void FormClose() {}

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool closeHandled = false;
};

} // namespace qvn
