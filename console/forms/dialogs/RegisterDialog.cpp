#include "RegisterDialog.h"

#include "console/forms/main/Main.h"

namespace qvn {

RegisterDialog::RegisterDialog(TMain_Form& mainForm, const char* formName, const QString& caption,
                               QWidget* parent)
    : SettingsDialog(formName, caption, parent), main(mainForm),
      openedInSession(mainForm.state.OperatorSession) {}

bool RegisterDialog::writesPending() const {
    return main.WritesPending();
}

bool RegisterDialog::mayWrite() {
    return main.MayWrite(openedInSession);
}

void RegisterDialog::writeBatch(const QList<RegisterWrite>& pairs) {
    if (pairs.isEmpty() || main.WritesPending())
        return;
    main.state.RegWriteQueue.begin();
    for (const RegisterWrite& pair : pairs)
        main.QueueWrite(pair.reg, pair.word);
    main.StartWrites();
}

void RegisterDialog::leave() {
    main.giveLinkBack();
}

bool RegisterDialog::releaseLink() {
    if (main.state.RectMode != rect_mode::DialogOwnsLink)
        return false;
    main.giveLinkBack();
    return true;
}

void RegisterDialog::FormClose() {
    // A batch still being written runs on to its end and its box; the link goes back to polling
    // then (giveLinkBack).
    releaseLink();
}

} // namespace qvn
