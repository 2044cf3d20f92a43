#include "SettingsDialog.h"

#include "shared/platform/Notifier.h"

#include <QKeyEvent>
#include <QPushButton>

#include <exception>

namespace qvn {

void SettingsDialog::done(int result) {
    // A handler that closes the dialog itself under a button that closes it too ends one
    // opening: the close handler must not run twice.
    if (!closeHandled) {
        closeHandled = true;
        try {
            FormClose();
        } catch (const std::exception& error) {
            Notifier::current().error(QString::fromStdString(error.what()));
        }
    }
    NamedDialog::done(result);
}

void SettingsDialog::setVisible(bool visible) {
    if (visible) {
        closeHandled = false;
        // Before QDialog makes the first auto-default button the default one on showing. The
        // derived form creates its buttons after this base, so it is done here, not at creation.
        for (QPushButton* button : findChildren<QPushButton*>()) {
            button->setAutoDefault(false);
            button->setDefault(false);
        }
    }
    NamedDialog::setVisible(visible);
}

void SettingsDialog::keyPressEvent(QKeyEvent* event) {
    // Enter that a field left unused stops here; a form that acts on Enter watches its field.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    NamedDialog::keyPressEvent(event);
}

} // namespace qvn
