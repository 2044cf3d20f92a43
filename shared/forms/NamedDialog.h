#pragma once

#include <QDialog>

// A dialog that carries its form name as objectName and its caption as window title, so that
// code and tests find every form by the name it is known by.
namespace qvn {

class NamedDialog : public QDialog {
    Q_OBJECT
public:
    NamedDialog(const char* formName, const QString& caption, QWidget* parent = nullptr);
};

} // namespace qvn
