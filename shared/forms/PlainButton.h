#pragma once

#include <QPushButton>

namespace qvn {

// A dialog button that is never the default: Qt makes dialog buttons auto-default, so Enter in
// an edit would press them, which the forms never did.
inline QPushButton* PlainButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace qvn
