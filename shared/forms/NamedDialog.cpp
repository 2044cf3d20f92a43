/*
 * Sets the form name as objectName and the caption as window title.
 */
#include "NamedDialog.h"

namespace qvn {

NamedDialog::NamedDialog(const char* formName, const QString& caption, QWidget* parent) : QDialog(parent) {
    setObjectName(QString::fromLatin1(formName));
    setWindowTitle(caption);
}

} // namespace qvn
