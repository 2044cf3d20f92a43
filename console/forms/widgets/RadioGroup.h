#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

// A framed list of choices of which at most one is chosen, as the reset dialogs offer their
// commands. Unlike plain radio buttons it can be set back to no choice at all.
namespace qvn {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const char* name, const QString& caption, QWidget* parent = nullptr);

    // Replaces the choices; none is chosen. The buttons are named <group name>_<index>.
    void setItems(const QStringList& items);
    int count() const { return int(buttons.size()); }
    QRadioButton* item(int index) const { return buttons.value(index); }

    // The chosen entry, -1 for none.
    int itemIndex() const;
    // Chooses an entry; -1 or an index outside the list clears the choice. Emits nothing.
    void setItemIndex(int index);

signals:
    // The operator chose an entry.
    void itemClicked(int index);

private:
    QButtonGroup* group;
    QList<QRadioButton*> buttons;
};

} // namespace qvn
