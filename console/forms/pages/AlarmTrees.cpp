/*
 * Keeps two QTreeWidgets in step with the controller's input registers. statusReadStep walks
 * TreeState forward on decoded blocks and builds the used-alarm tree on the second call.
 * Timer3Timer then builds the active-alarm tree and rebuilds it whenever the alarm words or
 * rectifier faults differ from AlarmSnapshot. After that, statusReadStep rebuilds the used-alarm
 * tree when a use mask changes. Every node's icon and LampRole value are set together by setLamp,
 * and dropping a tree clears the pointers kept to its nodes.
 */
#include "AlarmTrees.h"
#include "shared/forms/Lamp.h"

#include "console/core/RegisterMap.h"

#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QTreeWidget>

#include <utility>

namespace qvn {

namespace {

// Group g's alarm word is register 25 + g, its use mask 30 + g (g = 0 for AC ... 4 for RECT);
// rectifier unit u's fault causes are register 42 + u.
constexpr int FirstAlarmWord = reg::AcAlarmWord.number;
constexpr int FirstUseMask = reg::AcAlarmMask.number;
constexpr int FirstRectFault = reg::RectFaultWord1.number;

// Node text colours: maroon for the used-tree root, blue for its groups, black for its leaves, and
// red or blue for the whole active tree.
const QColor Maroon{0x80, 0x00, 0x00};
const QColor Blue{0x00, 0x00, 0xFF};
const QColor Black{0x00, 0x00, 0x00};
const QColor Red{0xFF, 0x00, 0x00};
const QColor White{0xFF, 0xFF, 0xFF};

const std::array<QString, AlarmGroupCount> GroupCaptions{
    QStringLiteral("AC Group"), QStringLiteral("DC Group"), QStringLiteral("Battery Group"),
    QStringLiteral("Environment Group"), QStringLiteral("Rectifier Group")};

// Rectifier fault causes, in the order the active-alarm leaf lists them.
struct Cause {
    // bit is a mask value such as 0x80, not a bit position as bitSet takes.
    int bit;
    const char* text;
};
// A fault-word bit with no entry here, such as 0x08, adds no text to the leaf.
constexpr std::array<Cause, 7> RectCauses{{
    {0x80, " UV"},
    {0x40, " FF"},
    {0x20, " OT"},
    {0x10, " OV"},
    {0x04, " AF"},
    {0x02, " OUT"},
    {0x01, " COM"},
}};

int alarmWord(const InputRegisterImage& regs, AlarmGroup group) {
    // The register is FirstAlarmWord plus the group's index: DC, index 1, reads register 26.
    return regs[size_t(FirstAlarmWord + AlarmGroupIndex(group))];
}

int useMask(const InputRegisterImage& regs, AlarmGroup group) {
    return regs[size_t(FirstUseMask + AlarmGroupIndex(group))];
}

bool bitSet(int word, int bit) {
    // bit counts from 0 at the least significant bit.
    return ((word >> bit) & 1) != 0;
}

// Checks registers first to first + count - 1.
bool anyNonZero(const InputRegisterImage& regs, int first, int count) {
    for (int r = first; r < first + count; ++r)
        if (regs[size_t(r)] != 0)
            return true;
    return false;
}

// Copies every register from first on that differs from its kept value; true if any did.
template <size_t N> bool takeChanged(std::array<int, N>& kept, const InputRegisterImage& regs, int first) {
    bool changed = false;
    // Every register is checked, without stopping at the first difference, so kept ends fully
    // equal to regs.
    for (size_t i = 0; i < N; ++i) {
        const int value = regs[size_t(first) + i];
        if (kept[i] != value) {
            kept[i] = value;
            changed = true;
        }
    }
    return changed;
}

QString rectLeafText(const QString& name, int faultWord) {
    // A fault word of 0x81 gives "name ( UV COM )"; a word of 0 gives "name ( )".
    QString text = name + QStringLiteral(" (");
    for (const Cause& cause : RectCauses)
        if (faultWord & cause.bit)
            text += QLatin1String(cause.text);
    return text + QStringLiteral(" )");
}

// A round lamp with a highlight. The same picture serves the selected state, so selecting a
// node never changes what its lamp says.
QIcon paintLamp(const QColor& colour) {
    const QPixmap picture = PaintLamp(colour, 16);
    QIcon icon;
    icon.addPixmap(picture, QIcon::Normal);
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}

QTreeWidget* makeTree(const char* name, QWidget* parent) {
    auto* tree = new QTreeWidget(parent);
    tree->setObjectName(QLatin1String(name));
    tree->setColumnCount(1);
    tree->setHeaderHidden(true);
    tree->setIndentation(19);
    // Items are never edited in place; the tree stays hidden until showTrees.
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette palette = tree->palette();
    palette.setColor(QPalette::Base, White);
    tree->setPalette(palette);
    tree->hide();
    return tree;
}

// Expands every node that has children now; nodes added later start collapsed.
void expandBranches(QTreeWidgetItem& node) {
    // Leaves are left alone, and the recursion stops at them.
    if (node.childCount() == 0)
        return;
    node.setExpanded(true);
    for (int i = 0; i < node.childCount(); ++i)
        expandBranches(*node.child(i));
}

} // namespace

Lamp LampOf(const QTreeWidgetItem& node) {
    // A node never given a lamp holds no LampRole data and reads as 0, which is neither Normal nor
    // Alarm.
    return Lamp(node.data(0, LampRole).toInt());
}

// lampIcons[0] is green for Lamp::Normal and lampIcons[1] red for Lamp::Alarm, matching setLamp's
// lamp - 1.
AlarmTrees::AlarmTrees(AlarmNameTable alarmNames, QWidget* parent)
    : QObject(parent), TreeViewM(makeTree("TreeViewM", parent)), TreeViewM1(makeTree("TreeViewM1", parent)),
      names(std::move(alarmNames)), lampIcons{paintLamp(QColor(0x00, 0xC0, 0x00)),
                                              paintLamp(QColor(0xE0, 0x00, 0x00))} {}

void AlarmTrees::statusReadStep(const InputRegisterImage& regs) {
    switch (TreeState) {
    // At the first decoded block the stored image holds no decoded block yet, so nothing is built;
    // on the next call regs is the first decoded block.
    case NoBlockYet:
        TreeState = OneBlockDecoded;
        break;
    case OneBlockDecoded:
        TreeState = UsedTreeBuilt;
        BuildUsedAlarmTree(regs);
        break;
    case UsedTreeBuilt:
        // Nothing happens here until Timer3Timer moves the state on to BothTreesBuilt.
        break;
    case BothTreesBuilt:
        // Only a change in a use mask rebuilds the used tree here; takeChanged has already stored
        // the new masks, and the active tree waits for Timer3.
        if (takeChanged(AlarmSnapshot.useMasks, regs, FirstUseMask))
            BuildUsedAlarmTree(regs);
        break;
    }
}

void AlarmTrees::Timer3Timer(const InputRegisterImage& regs) {
    // The first tick after the used tree exists builds the active tree once; the check below then
    // falls through on the same tick and finds nothing to rebuild.
    if (TreeState == UsedTreeBuilt) {
        TreeState = BothTreesBuilt;
        // The whole snapshot is taken from this block; the comparison below then finds no change.
        takeChanged(AlarmSnapshot.useMasks, regs, FirstUseMask);
        takeChanged(AlarmSnapshot.alarmWords, regs, FirstAlarmWord);
        takeChanged(AlarmSnapshot.rectFaults, regs, FirstRectFault);
        BuildActiveAlarmTree(regs);
    }
    if (TreeState == BothTreesBuilt) {
        // Both kinds are compared and copied, whichever differs.
        const bool wordsChanged = takeChanged(AlarmSnapshot.alarmWords, regs, FirstAlarmWord);
        const bool faultsChanged = takeChanged(AlarmSnapshot.rectFaults, regs, FirstRectFault);
        if (wordsChanged || faultsChanged)
            BuildActiveAlarmTree(regs);
    }
}

void AlarmTrees::BuildUsedAlarmTree(const InputRegisterImage& regs) {
    // The old tree and every pointer into it go first, so slots for alarms no longer in use end up
    // null.
    dropUsedTree();
    usedRoot =
        label(new QTreeWidgetItem(TreeViewM), QStringLiteral("Used Alarm Group"), Lamp::Normal, Maroon);
    for (AlarmGroup group : AlarmGroups) {
        const auto g = size_t(AlarmGroupIndex(group));
        GroupNodes[g] = label(new QTreeWidgetItem(usedRoot), GroupCaptions[g], Lamp::Normal, Blue);
    }
    // Expanded before the leaves exist: the groups show collapsed until the operator opens them.
    expandBranches(*usedRoot);

    for (AlarmGroup group : AlarmGroups) {
        const auto g = size_t(AlarmGroupIndex(group));
        // Leaves exist only for used positions: a mask of 0x0005 gives leaves at positions 0 and
        // 2.
        for (int i = 0; i <= AlarmLastIndex(group); ++i)
            if (bitSet(useMask(regs, group), i))
                UsedAlarmNodes[g][size_t(i)] =
                    label(new QTreeWidgetItem(GroupNodes[g]), names.name(group, i), Lamp::Normal, Black);
    }
    UpdateUsedAlarmIcons(regs);
}

void AlarmTrees::UpdateUsedAlarmIcons(const InputRegisterImage& regs) {
    if (!usedRoot)
        return;
    // Root and group lamps go by the whole alarm word, so a group can show Alarm while none of its
    // leaves do, if the set bit is not in use.
    setLamp(*usedRoot, anyNonZero(regs, FirstAlarmWord, AlarmGroupCount) ? Lamp::Alarm : Lamp::Normal);
    for (AlarmGroup group : AlarmGroups) {
        const auto g = size_t(AlarmGroupIndex(group));
        const int word = alarmWord(regs, group);
        // A leaf whose use bit has cleared since the tree was built keeps its lamp.
        for (int i = 0; i <= AlarmLastIndex(group); ++i)
            if (QTreeWidgetItem* leaf = UsedAlarmNodes[g][size_t(i)]; leaf && bitSet(useMask(regs, group), i))
                setLamp(*leaf, bitSet(word, i) ? Lamp::Alarm : Lamp::Normal);
        setLamp(*GroupNodes[g], word != 0 ? Lamp::Alarm : Lamp::Normal);
    }
}

void AlarmTrees::BuildActiveAlarmTree(const InputRegisterImage& regs) {
    dropActiveTree();
    // Registers 42 and 43 count here too, so a rectifier fault alone makes the root "Alarm".
    const bool alarm =
        anyNonZero(regs, FirstAlarmWord, AlarmGroupCount) || anyNonZero(regs, FirstRectFault, 2);
    const QColor& colour = alarm ? Red : Blue;
    activeRoot =
        label(new QTreeWidgetItem(TreeViewM1), alarm ? QStringLiteral("Alarm") : QStringLiteral("Normal"),
              alarm ? Lamp::Alarm : Lamp::Normal, colour);
    // The used tree's lamps are refreshed on each active rebuild, which is how alarm-word changes
    // found by Timer3 reach TreeViewM.
    UpdateUsedAlarmIcons(regs);

    for (AlarmGroup group : AlarmGroups) {
        // Active leaves sit directly under the root, one per alarm both in use and set, with no
        // group level.
        const int active = useMask(regs, group) & alarmWord(regs, group);
        for (int i = 0; i <= AlarmLastIndex(group); ++i) {
            if (!bitSet(active, i))
                continue;
            const QString name = names.name(group, i);
            const QString text =
                group == AlarmGroup::RECT ? rectLeafText(name, regs[size_t(FirstRectFault + i)]) : name;
            label(new QTreeWidgetItem(activeRoot), text, Lamp::Alarm, colour);
        }
    }
    // The root is expanded so every active alarm shows at once.
    expandBranches(*activeRoot);
}

void AlarmTrees::showTrees() {
    TreeViewM->show();
    TreeViewM1->show();
}

QTreeWidgetItem* AlarmTrees::groupNode(AlarmGroup group) const {
    const int g = AlarmGroupIndex(group);
    // A group index outside 0 to AlarmGroupCount - 1 gives null rather than reading past the
    // array.
    return g >= 0 && g < AlarmGroupCount ? GroupNodes[size_t(g)] : nullptr;
}

QTreeWidgetItem* AlarmTrees::usedAlarmNode(AlarmGroup group, int position) const {
    const int g = AlarmGroupIndex(group);
    // Both the group and the position are checked; position must lie in 0 to AlarmSlotCount - 1.
    if (g < 0 || g >= AlarmGroupCount || position < 0 || position >= AlarmSlotCount)
        return nullptr;
    return UsedAlarmNodes[size_t(g)][size_t(position)];
}

void AlarmTrees::dropUsedTree() {
    delete usedRoot; // takes the group nodes and the leaves with it
    usedRoot = nullptr;
    // Nulling the kept pointers makes groupNode and usedAlarmNode return null instead of deleted
    // nodes.
    GroupNodes.fill(nullptr);
    for (auto& groupSlots : UsedAlarmNodes)
        groupSlots.fill(nullptr);
}

void AlarmTrees::dropActiveTree() {
    // Deleting the root removes its leaves from TreeViewM1 as well.
    delete activeRoot;
    activeRoot = nullptr;
}

void AlarmTrees::setLamp(QTreeWidgetItem& node, Lamp lamp) const {
    // The icon and the role value are always written together, so LampOf matches what the node
    // shows.
    node.setIcon(0, lampIcons[size_t(lamp) - 1]);
    node.setData(0, LampRole, int(lamp));
}

QTreeWidgetItem* AlarmTrees::label(QTreeWidgetItem* node, const QString& text, Lamp lamp,
                                   const QColor& colour) const {
    node->setText(0, text);
    node->setForeground(0, colour);
    setLamp(*node, lamp);
    // The node is returned so that construction, labelling and storing fit in one expression.
    return node;
}

} // namespace qvn
