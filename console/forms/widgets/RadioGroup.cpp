/*
 * Shows a list of strings as radio buttons in a group box. Each button is kept both in a
 * QButtonGroup, under an id equal to its index, and in a list in the same order. A click reaches
 * itemClicked through the group's idClicked, carrying that index, and itemIndex reads the checked
 * id back. setItemIndex can also clear the choice.
 */
#include "RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qvn {

RadioGroup::RadioGroup(const char* name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), group(new QButtonGroup(this)) {
    setObjectName(QString::fromLatin1(name));
    // The layout sets itself on this box; setItems reaches it through layout() to add the buttons.
    new QVBoxLayout(this);
    connect(group, &QButtonGroup::idClicked, this, &RadioGroup::itemClicked);
}

void RadioGroup::setItems(const QStringList& items) {
    // Deleting the old buttons also takes them out of the layout and the button group, so the new
    // buttons' ids start again at 0.
    qDeleteAll(buttons);
    buttons.clear();
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(objectName() + QLatin1Char('_') + QString::number(i));
        group->addButton(button, i);
        layout()->addWidget(button);
        buttons.append(button);
    }
}

int RadioGroup::itemIndex() const {
    // checkedId gives -1 while no button is checked.
    return group->checkedId();
}

void RadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < buttons.size()) {
        buttons[index]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button checked: it lets go only while it is not exclusive.
    group->setExclusive(false);
    for (QRadioButton* button : buttons)
        button->setChecked(false);
    group->setExclusive(true);
}

} // namespace qvn
