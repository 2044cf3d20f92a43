#pragma once

#include "console/core/RegisterImages.h"
#include "shared/alarms/AlarmNames.h"

#include <QIcon>
#include <QObject>

#include <array>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qvn {

// The lamp a tree node shows, numbered as the trees' two images.
enum class Lamp { Normal = 1, Alarm = 2 };

// Column 0 of every node holds its Lamp as an int under this role: the icon alone cannot be
// compared, and the status page's readers want to know which lamp is lit.
inline constexpr int LampRole = Qt::UserRole + 1;
Lamp LampOf(const QTreeWidgetItem& node);

// The registers the trees were last built from; all zero until the first Timer3 tick that
// builds the active-alarm tree.
struct AlarmSnapshotValues {
    std::array<int, AlarmGroupCount> useMasks{};   // registers 30 to 34
    std::array<int, AlarmGroupCount> alarmWords{}; // registers 25 to 29
    std::array<int, 2> rectFaults{};               // registers 42 and 43
};

// The two alarm trees of the status page: TreeViewM, the alarms in use by group with a lamp
// each, and TreeViewM1, the alarms in use and active now. The status decode and Timer3 drive
// them; every method takes the register block it is to work on.
class AlarmTrees : public QObject {
    Q_OBJECT
public:
    // TreeState: how far the trees have come. It only grows, for the life of the program.
    enum : quint8 { NoBlockYet = 0, OneBlockDecoded = 1, UsedTreeBuilt = 2, BothTreesBuilt = 3 };

    // Creates both trees, hidden, as children of parent.
    AlarmTrees(AlarmNameTable alarmNames, QWidget* parent);

    // The tree step of a decoded block 0. regs is the block before it: the decode runs this
    // before storing the new block.
    void statusReadStep(const InputRegisterImage& regs);
    // One Timer3 tick, on the stored block.
    void Timer3Timer(const InputRegisterImage& regs);

    // Replaces TreeViewM's tree with the alarms whose use bit is set in regs.
    void BuildUsedAlarmTree(const InputRegisterImage& regs);
    // Sets the lamps of TreeViewM from the alarm words in regs.
    void UpdateUsedAlarmIcons(const InputRegisterImage& regs);
    // Replaces TreeViewM1's tree with the alarms in use and active in regs.
    void BuildActiveAlarmTree(const InputRegisterImage& regs);

    // Each decoded block shows the trees.
    void showTrees();

    quint8 treeState() const { return TreeState; }
    const AlarmSnapshotValues& alarmSnapshot() const { return AlarmSnapshot; }
    // Null until the used-alarm tree is built.
    QTreeWidgetItem* groupNode(AlarmGroup group) const;
    // The leaf of an alarm in the current used-alarm tree; null where it has none.
    QTreeWidgetItem* usedAlarmNode(AlarmGroup group, int position) const;

    QTreeWidget* const TreeViewM;
    QTreeWidget* const TreeViewM1;

private:
    void dropUsedTree();
    void dropActiveTree();
    void setLamp(QTreeWidgetItem& node, Lamp lamp) const;
    QTreeWidgetItem* label(QTreeWidgetItem* node, const QString& text, Lamp lamp, const QColor& colour) const;

    const AlarmNameTable names;
    const std::array<QIcon, 2> lampIcons;

    quint8 TreeState = NoBlockYet;
    AlarmSnapshotValues AlarmSnapshot;

    QTreeWidgetItem* usedRoot = nullptr;
    std::array<QTreeWidgetItem*, AlarmGroupCount> GroupNodes{};
    std::array<std::array<QTreeWidgetItem*, AlarmSlotCount>, AlarmGroupCount> UsedAlarmNodes{};
    QTreeWidgetItem* activeRoot = nullptr;
};

} // namespace qvn
