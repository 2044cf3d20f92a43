/*
 * Shows one check list per alarm group, side by side, where an item's position is that alarm's bit
 * in the group's mask. The constructor builds the lists in AlarmGroups order and stores each under
 * its AlarmGroupIndex, which list() then reads. fillNames creates the items, so tickMask,
 * setTicked and the readers do nothing useful before it runs: they act only on items that exist
 * and skip missing ones. setReadOnly rewrites the flags of existing items, and itemFlags() gives
 * later fills the same flags.
 */
#include "AlarmCheckLists.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qvn {

namespace {

struct ListCaption {
    const char* name;
    const char* heading;
};

// Looked up by AlarmGroupIndex, so the entries must stand in that index's order.
constexpr std::array<ListCaption, AlarmGroupCount> Captions{{
    {"CkListBox_AC", "AC Alarm"},
    {"CkListBox_DC", "DC Alarm"},
    {"CkListBox_Batt", "BATT Alarm"},
    {"CkListBox_Env", "ENV Alarm"},
    {"CkListBox_Rect", "RECT Alarm"},
}};

// Room for the longest group (DC, six alarms) without a scroll bar.
constexpr int VisibleItems = 6;
// Added to the widest name's pixel width in fillNames; for example, a widest name of 140 px gives
// a minimum width of 200 px.
constexpr int CheckAndFrameWidth = 60;

} // namespace

AlarmCheckLists::AlarmCheckLists(QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (AlarmGroup group : AlarmGroups) {
        const ListCaption& caption = Captions[size_t(AlarmGroupIndex(group))];
        auto* column = new QVBoxLayout;
        column->addWidget(new QLabel(QString::fromLatin1(caption.heading), this));
        auto* list = new QListWidget(this);
        list->setObjectName(QString::fromLatin1(caption.name));
        list->setSelectionMode(QAbstractItemView::NoSelection);
        // As wide as the names (fillNames): five lists at the default hint would not fit a screen.
        list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Room for six rows plus two more line heights; at a 15 px line height this is 120 px.
        list->setMinimumHeight(list->fontMetrics().height() * (VisibleItems + 2));
        column->addWidget(list, 1);
        row->addLayout(column);
        lists[size_t(AlarmGroupIndex(group))] = list;
    }
}

void AlarmCheckLists::fillNames(const AlarmNameTable& names) {
    for (AlarmGroup group : AlarmGroups) {
        QListWidget* items = list(group);
        items->clear();
        int widest = 0;
        // The bound is inclusive, so a group whose last index is 5 gets six items, positions 0 to
        // 5.
        for (int position = 0; position <= AlarmLastIndex(group); ++position) {
            auto* item = new QListWidgetItem(names.name(group, position), items);
            item->setFlags(itemFlags());
            item->setCheckState(Qt::Unchecked);
            widest = std::max(widest, items->fontMetrics().horizontalAdvance(item->text()));
        }
        // The name, its check box and the frame, with room for a vertical scroll bar.
        items->setMinimumWidth(widest + CheckAndFrameWidth);
    }
}

Qt::ItemFlags AlarmCheckLists::itemFlags() const {
    // Read-only items stay enabled, so they are not greyed, but lose ItemIsUserCheckable, so a
    // click changes no tick.
    return readOnly ? Qt::ItemFlags(Qt::ItemIsEnabled) : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
}

void AlarmCheckLists::setReadOnly(bool on) {
    readOnly = on;
    for (QListWidget* items : lists)
        for (int position = 0; position < items->count(); ++position)
            items->item(position)->setFlags(itemFlags());
}

void AlarmCheckLists::tickMask(AlarmGroup group, int mask) {
    for (int position = 0; position <= AlarmLastIndex(group); ++position)
        setTicked(group, position, (mask & (1 << position)) != 0);
}

int AlarmCheckLists::mask(AlarmGroup group) const {
    int bits = 0;
    for (int position : tickedPositions(group))
        bits |= 1 << position;
    return bits;
}

void AlarmCheckLists::setTicked(AlarmGroup group, int position, bool ticked) {
    // item() gives null for a position outside the list, so such a position changes nothing.
    if (QListWidgetItem* item = list(group)->item(position))
        item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
}

bool AlarmCheckLists::isTicked(AlarmGroup group, int position) const {
    const QListWidgetItem* item = list(group)->item(position);
    return item && item->checkState() == Qt::Checked;
}

QList<int> AlarmCheckLists::tickedPositions(AlarmGroup group) const {
    QList<int> ticked;
    // Walks the list's real item count, so before fillNames this is empty and mask() returns 0.
    for (int position = 0; position < list(group)->count(); ++position)
        if (isTicked(group, position))
            ticked.append(position);
    return ticked;
}

} // namespace qvn
