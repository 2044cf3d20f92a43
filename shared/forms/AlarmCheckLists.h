#pragma once

#include "shared/alarms/AlarmNames.h"

#include <QList>
#include <QWidget>

#include <array>

class QListWidget;

// The five check lists of the alarm groups side by side, "AC Alarm" to "RECT Alarm": one item
// per alarm of the group, in table order, so an item's position is the alarm's bit in the
// group's mask and its index in dry-contact mappings. Lists CkListBox_AC, CkListBox_DC,
// CkListBox_Batt, CkListBox_Env and CkListBox_Rect.
namespace qvn {

class AlarmCheckLists : public QWidget {
    Q_OBJECT
public:
    explicit AlarmCheckLists(QWidget* parent = nullptr);

    QListWidget* list(AlarmGroup group) const { return lists[size_t(AlarmGroupIndex(group))]; }

    // AlarmBase_Display: every list holds the names of its group from positions 0 to the
    // group's last, all unticked.
    void fillNames(const AlarmNameTable& names);

    // Read-only lists show their ticks but take none from the operator (a window that keeps
    // nothing of what is ticked). Applies to the names filled now and later.
    void setReadOnly(bool readOnly);

    // Item i is ticked exactly when bit i of mask is set.
    void tickMask(AlarmGroup group, int mask);
    // Bit i set for each ticked item i.
    int mask(AlarmGroup group) const;

    // Positions outside the group's list are ignored.
    void setTicked(AlarmGroup group, int position, bool ticked);
    bool isTicked(AlarmGroup group, int position) const;
    // The ticked positions of the group, ascending.
    QList<int> tickedPositions(AlarmGroup group) const;

private:
    Qt::ItemFlags itemFlags() const;

    std::array<QListWidget*, AlarmGroupCount> lists{};
    bool readOnly = false;
};

} // namespace qvn
