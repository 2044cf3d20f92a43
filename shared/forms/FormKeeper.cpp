/*
 * Holds kept forms in one static list of guarded pointers. A form freed elsewhere leaves a null
 * entry, which KeepUntilExit prunes and KeptForms skips.
 */
#include "FormKeeper.h"

namespace qvn {

namespace {
QList<QPointer<QWidget>>& kept() {
    static QList<QPointer<QWidget>> forms;
    return forms;
}
} // namespace

void KeepUntilExit(QWidget* form) {
    kept().removeAll(QPointer<QWidget>()); // forms freed since
    kept().append(form);
}

QList<QWidget*> KeptForms() {
    QList<QWidget*> forms;
    for (const QPointer<QWidget>& form : kept())
        if (form)
            forms.append(form);
    return forms;
}

void ReleaseReplacedForm(QWidget* form) {
    if (form)
        form->deleteLater();
}

void DestroyKeptForms() {
    while (!kept().isEmpty())
        delete kept().takeLast().data();
}

} // namespace qvn
