/*
 * Tests AlarmTrees, which owns two trees on one page: a used-alarm tree that statusReadStep builds
 * from the use masks, and an active-alarm tree that Timer3Timer builds from the alarm words and
 * rectifier fault words. The fixture copies the main window's order of calls: decode hands the
 * tree step the previously stored block before storing the new one, so the used tree always lags
 * one block behind, and tick hands Timer3Timer the stored block. The tree state goes from
 * OneBlockDecoded to UsedTreeBuilt on the second decode and to BothTreesBuilt on the next tick. In
 * these blocks registers 30–34 are the AC, DC, BATT, ENV and RECT use masks, 25–29 the matching
 * alarm words, and 42 and 43 the fault words of rectifier units 1 and 2; in outlines a lamp prints
 * as [2] for alarm and [1] for normal.
 */
#include "console/forms/pages/AlarmTrees.h"

#include "tests/support/QtPrinters.h"

#include <QImage>
#include <QTreeWidget>
#include <QWidget>
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace qvn {
namespace {

// Expected foregrounds: Maroon for the used tree's root, Blue for its groups and for a normal
// active tree, Black for used leaves, Red for an active tree in alarm.
const QColor Maroon{0x80, 0x00, 0x00};
const QColor Blue{0x00, 0x00, 0xFF};
const QColor Black{0x00, 0x00, 0x00};
const QColor Red{0xFF, 0x00, 0x00};

// Starts from an all-zero image; a register number given twice keeps the later value.
InputRegisterImage Block(std::initializer_list<std::pair<int, int>> registers) {
    InputRegisterImage block{};
    for (const auto& [number, value] : registers)
        block[size_t(number)] = value;
    return block;
}

// Pre-order walk that indents two blanks per depth and prints the lamp as its integer. For
// example, a leaf two levels under the root prints as "    AC VOLT HIGH [2]".
void AddOutline(const QTreeWidgetItem& node, int depth, QStringList& lines) {
    lines << QStringLiteral("%1%2 [%3]").arg(QString(depth * 2, u' '), node.text(0)).arg(int(LampOf(node)));
    for (int i = 0; i < node.childCount(); ++i)
        AddOutline(*node.child(i), depth + 1, lines);
}

// The whole tree as lines "text [lamp]", indented two blanks per level.
QStringList Outline(const QTreeWidget& tree) {
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        AddOutline(*tree.topLevelItem(i), 0, lines);
    return lines;
}

// Same pre-order as Outline, so the result lines up one for one with an outline of the same tree.
QList<QColor> Colours(const QTreeWidgetItem& node) {
    QList<QColor> colours{node.foreground(0).color()};
    for (int i = 0; i < node.childCount(); ++i)
        colours += Colours(*node.child(i));
    return colours;
}

// The main window's side: the stored block, the decode's tree step before storing a new one,
// and Timer3 ticks on the stored block.
class AlarmTreesTest : public testing::Test {
protected:
    // The tree step sees the block stored before this one, never the new block.
    void decode(const InputRegisterImage& block) {
        trees.statusReadStep(stored);
        stored = block;
    }
    void tick() { trees.Timer3Timer(stored); }
    // Both trees built from one block: two decoded blocks and a tick.
    void buildFrom(const InputRegisterImage& block) {
        decode(block);
        decode(block);
        tick();
    }

    QWidget page;
    // Parented on page so the trees can be found through page.findChild.
    AlarmTrees trees{BuildAlarmNameTable(), &page};
    InputRegisterImage stored{};
};

TEST_F(AlarmTreesTest, TreesStartHiddenEmptyAndReadOnlyUntilShown) {
    const std::pair<const char*, QTreeWidget*> named[] = {{"TreeViewM", trees.TreeViewM},
                                                          {"TreeViewM1", trees.TreeViewM1}};
    for (const auto& [name, tree] : named) {
        SCOPED_TRACE(name);
        EXPECT_EQ(page.findChild<QTreeWidget*>(QLatin1String(name)), tree);
        EXPECT_TRUE(tree->isHidden());
        EXPECT_EQ(tree->topLevelItemCount(), 0);
        EXPECT_EQ(tree->columnCount(), 1);
        EXPECT_TRUE(tree->isHeaderHidden());
        EXPECT_EQ(tree->indentation(), 19);
        EXPECT_EQ(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_EQ(tree->palette().color(QPalette::Base), QColor(Qt::white));
    }
    trees.showTrees();
    for (const auto& [name, tree] : named)
        EXPECT_FALSE(tree->isHidden()) << name;
}

TEST_F(AlarmTreesTest, FirstBlocksBuildTheUsedTreeThenTheTickBuildsTheActiveTree) {
    // The first decode only hands over the zero-filled stored block; the state counts decoded
    // blocks whatever they contain.
    const InputRegisterImage first = Block({{30, 0x1}, {25, 0x1}});
    const InputRegisterImage second = Block({{30, 0x3}, {25, 0x3}});

    decode(first);
    tick(); // one block decoded: the tick does nothing
    EXPECT_EQ(trees.treeState(), AlarmTrees::OneBlockDecoded);
    EXPECT_EQ(trees.TreeViewM->topLevelItemCount(), 0);
    EXPECT_EQ(trees.TreeViewM1->topLevelItemCount(), 0);

    decode(second);
    EXPECT_EQ(trees.treeState(), AlarmTrees::UsedTreeBuilt);
    // Built from first, whose AC mask 0x1 gives one leaf, lit by AC word 0x1. Groups whose mask is
    // 0 still appear, with a normal lamp.
    EXPECT_EQ(Outline(*trees.TreeViewM),
              QStringList({"Used Alarm Group [2]", "  AC Group [2]", "    AC VOLT HIGH [2]", "  DC Group [1]",
                           "  Battery Group [1]", "  Environment Group [1]", "  Rectifier Group [1]"}));
    EXPECT_EQ(trees.TreeViewM1->topLevelItemCount(), 0);

    tick();
    EXPECT_EQ(trees.treeState(), AlarmTrees::BothTreesBuilt);
    // The tick reads second: AC mask 0x3 and word 0x3 give two active leaves.
    EXPECT_EQ(Outline(*trees.TreeViewM1),
              QStringList({"Alarm [2]", "  AC VOLT HIGH [2]", "  AC VOLT LOW [2]"}));
    EXPECT_EQ(trees.alarmSnapshot().useMasks[0], 0x3);
    EXPECT_EQ(trees.alarmSnapshot().alarmWords[0], 0x3);
}

TEST_F(AlarmTreesTest, UseMaskChangeReachesTheUsedTreeOneBlockLate) {
    buildFrom(Block({{31, 0x1}}));
    const InputRegisterImage widened = Block({{31, 0x3}});

    // This decode still passes the old DC mask 0x1; only the next one rebuilds with DC index 1.
    decode(widened);
    EXPECT_EQ(trees.usedAlarmNode(AlarmGroup::DC, 1), nullptr);

    decode(widened);
    ASSERT_EQ(trees.TreeViewM->topLevelItemCount(), 1);
    EXPECT_EQ(trees.groupNode(AlarmGroup::DC)->childCount(), 2);
    ASSERT_NE(trees.usedAlarmNode(AlarmGroup::DC, 1), nullptr);
    EXPECT_EQ(trees.usedAlarmNode(AlarmGroup::DC, 1)->text(0), "DC VOLT LOW");

    // Clearing also needs two decodes, because the first one passes widened.
    decode(Block({}));
    decode(Block({}));
    EXPECT_EQ(trees.groupNode(AlarmGroup::DC)->childCount(), 0);
    EXPECT_EQ(trees.usedAlarmNode(AlarmGroup::DC, 0), nullptr);
}

TEST_F(AlarmTreesTest, UnchangedRegistersKeepTheBuiltTrees) {
    const InputRegisterImage block = Block({{30, 0x7}, {25, 0x2}, {42, 0x10}});
    buildFrom(block);
    // Keeps the root items themselves, so the checks below show the trees were not rebuilt.
    const QTreeWidgetItem* usedRoot = trees.TreeViewM->topLevelItem(0);
    const QTreeWidgetItem* activeRoot = trees.TreeViewM1->topLevelItem(0);

    for (int i = 0; i < 3; ++i) {
        decode(block);
        tick();
    }
    EXPECT_EQ(trees.TreeViewM->topLevelItem(0), usedRoot);
    EXPECT_EQ(trees.TreeViewM1->topLevelItem(0), activeRoot);
    EXPECT_EQ(trees.treeState(), AlarmTrees::BothTreesBuilt);
}

TEST_F(AlarmTreesTest, AlarmAndFaultWordChangesReachTheActiveTreeAtTheNextTick) {
    buildFrom(Block({{32, 0x1}}));
    EXPECT_EQ(Outline(*trees.TreeViewM1), QStringList({"Normal [1]"}));

    // Decoding alone updates no lamp; lamps change only at the tick.
    decode(Block({{32, 0x1}, {27, 0x1}}));
    EXPECT_EQ(Outline(*trees.TreeViewM1), QStringList({"Normal [1]"}));
    EXPECT_EQ(LampOf(*trees.usedAlarmNode(AlarmGroup::BATT, 0)), Lamp::Normal);

    tick();
    EXPECT_EQ(Outline(*trees.TreeViewM1), QStringList({"Alarm [2]", "  BATT LOW VOLT [2]"}));
    EXPECT_EQ(LampOf(*trees.usedAlarmNode(AlarmGroup::BATT, 0)), Lamp::Alarm);
    EXPECT_EQ(LampOf(*trees.groupNode(AlarmGroup::BATT)), Lamp::Alarm);

    // Only a rectifier fault word left: still an alarm, now without a leaf.
    decode(Block({{32, 0x1}, {43, 0x4}}));
    // With BATT word 0 the leaf goes back to normal, yet fault word 43 alone keeps the root in
    // alarm.
    tick();
    EXPECT_EQ(Outline(*trees.TreeViewM1), QStringList({"Alarm [2]"}));
    EXPECT_EQ(LampOf(*trees.usedAlarmNode(AlarmGroup::BATT, 0)), Lamp::Normal);
}

struct ActiveCase {
    const char* what;
    InputRegisterImage block;
    QStringList outline;
    QColor colour;
};

TEST_F(AlarmTreesTest, ActiveTreeListsAlarmsInUseAndActive) {
    // Unit 1's causes come from word 42 and unit 2's from word 43, shown in parentheses after the
    // unit's name.
    const ActiveCase cases[] = {
        {"alarm word without use bit", Block({{25, 0x1}}), {"Alarm [2]"}, Red},
        {"rectifier fault word alone", Block({{42, 0x5}}), {"Alarm [2]"}, Red},
        {"rectifier unit 1 with causes",
         Block({{29, 0x1}, {34, 0x3}, {42, 0xA1}}),
         {"Alarm [2]", "  RECT #1 FAIL ( UV OT COM ) [2]"},
         Red},
        {"every cause, in order; bit 0x08 names none",
         Block({{29, 0x2}, {34, 0x2}, {43, 0xFF}}),
         {"Alarm [2]", "  RECT #2 FAIL ( UV FF OT OV AF OUT COM ) [2]"},
         Red},
        {"rectifier unit without a cause",
         Block({{29, 0x1}, {34, 0x1}}),
         {"Alarm [2]", "  RECT #1 FAIL ( ) [2]"},
         Red},
        {"use and alarm bit both set, groups in order",
         Block({{28, 0x8}, {33, 0xC}, {26, 0x30}, {31, 0x3F}, {25, 0x3}, {30, 0x2}}),
         {"Alarm [2]", "  AC VOLT LOW [2]", "  LOAD NFB1 OFF [2]", "  LOAD NFB2 OFF [2]",
          "  BATT TEMP2 SENSOR [2]"},
         Red},
        {"bits past the last name",
         Block({{25, 0xFFF8}, {30, 0xFFF8}, {29, 0x4}, {34, 0x4}}),
         {"Alarm [2]"},
         Red},
        {"all alarm words zero", Block({{30, 0x7}, {34, 0x3}}), {"Normal [1]"}, Blue},
    };
    for (const ActiveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh instance for each case, so no state carries over from the previous case.
        AlarmTrees fresh{BuildAlarmNameTable(), &page};
        fresh.statusReadStep(c.block);
        fresh.statusReadStep(c.block);
        fresh.Timer3Timer(c.block);

        EXPECT_EQ(Outline(*fresh.TreeViewM1), c.outline);
        const QTreeWidgetItem* root = fresh.TreeViewM1->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        // Every node of the active tree takes the root's colour.
        EXPECT_EQ(Colours(*root), QList<QColor>(c.outline.size(), c.colour));
        // The root is expanded exactly when it has children.
        EXPECT_EQ(root->isExpanded(), root->childCount() > 0);
    }
}

struct UsedCase {
    const char* what;
    InputRegisterImage block;
    QStringList outline;
};

TEST_F(AlarmTreesTest, UsedTreeLampsFollowTheAlarmWords) {
    const UsedCase cases[] = {
        {"alarm word without use bit",
         Block({{25, 0x1}}),
         {"Used Alarm Group [2]", "  AC Group [2]", "  DC Group [1]", "  Battery Group [1]",
          "  Environment Group [1]", "  Rectifier Group [1]"}},
        {"leaf lamps by bit; a group lamp by its whole word",
         Block({{31, 0x3}, {26, 0x2}, {28, 0x10}}),
         {"Used Alarm Group [2]", "  AC Group [1]", "  DC Group [2]", "    DC VOLT HIGH [1]",
          "    DC VOLT LOW [2]", "  Battery Group [1]", "  Environment Group [2]", "  Rectifier Group [1]"}},
        {"rectifier fault words light nothing here",
         Block({{34, 0x1}, {42, 0xFF}}),
         {"Used Alarm Group [1]", "  AC Group [1]", "  DC Group [1]", "  Battery Group [1]",
          "  Environment Group [1]", "  Rectifier Group [1]", "    RECT #1 FAIL [1]"}},
    };
    // Two read steps and no tick: only the used tree is checked.
    for (const UsedCase& c : cases) {
        SCOPED_TRACE(c.what);
        AlarmTrees fresh{BuildAlarmNameTable(), &page};
        fresh.statusReadStep(c.block);
        fresh.statusReadStep(c.block);
        EXPECT_EQ(Outline(*fresh.TreeViewM), c.outline);
    }
}

TEST_F(AlarmTreesTest, LeafKeepsItsLampWhileItsUseBitIsClearUntilTheRebuild) {
    buildFrom(Block({{30, 0x1}}));
    const InputRegisterImage unused = Block({{30, 0x0}, {25, 0x1}});

    // This decode passes the old block, so nothing is rebuilt. The tick sets the AC group lamp
    // from its whole word 0x1, but leaves the leaf normal because its use bit is now clear.
    decode(unused);
    tick();
    EXPECT_EQ(LampOf(*trees.usedAlarmNode(AlarmGroup::AC, 0)), Lamp::Normal);
    EXPECT_EQ(LampOf(*trees.groupNode(AlarmGroup::AC)), Lamp::Alarm);

    // Passing the block without the use bit rebuilds the tree without that leaf.
    decode(unused);
    EXPECT_EQ(trees.usedAlarmNode(AlarmGroup::AC, 0), nullptr);
}

// The masks are first taken into the snapshot at the tick that builds the active tree, from
// the stored block, while the used tree was built from the block before it.
TEST_F(AlarmTreesTest, MaskChangeBeforeTheFirstTickIsNotSeenAsAChange) {
    decode(Block({{30, 0x1}}));
    decode(Block({{30, 0x3}}));
    tick();
    // These decodes compare mask 0x3 with the snapshot's 0x3, see no change and never add AC index
    // 1.
    decode(Block({{30, 0x3}}));
    decode(Block({{30, 0x3}}));
    EXPECT_NE(trees.usedAlarmNode(AlarmGroup::AC, 0), nullptr);
    EXPECT_EQ(trees.usedAlarmNode(AlarmGroup::AC, 1), nullptr);
}

TEST_F(AlarmTreesTest, UsedTreeIsColouredByLevelAndItsGroupsStartCollapsed) {
    buildFrom(Block({{30, 0x1}, {33, 0x3}}));
    const QTreeWidgetItem* root = trees.TreeViewM->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->foreground(0).color(), Maroon);
    EXPECT_TRUE(root->isExpanded());
    for (AlarmGroup group : AlarmGroups) {
        SCOPED_TRACE(int(group));
        const QTreeWidgetItem* node = trees.groupNode(group);
        EXPECT_EQ(node->foreground(0).color(), Blue);
        // Expanded before its leaves existed.
        EXPECT_FALSE(node->isExpanded());
        for (int i = 0; i < node->childCount(); ++i)
            EXPECT_EQ(node->child(i)->foreground(0).color(), Black);
    }
}

// Checks the 16-pixel icon's centre pixel: red outweighs green only for an alarm lamp, and the
// selected image equals the normal one.
TEST_F(AlarmTreesTest, LampsAreGreenAndRedAndSelectionKeepsThem) {
    buildFrom(Block({{25, 0x1}}));
    const std::pair<const QTreeWidgetItem*, bool> nodes[] = {
        {trees.groupNode(AlarmGroup::AC), true},
        {trees.groupNode(AlarmGroup::DC), false},
    };
    for (const auto& [node, alarm] : nodes) {
        SCOPED_TRACE(node->text(0).toStdString());
        const QIcon icon = node->icon(0);
        const QImage normal = icon.pixmap(16, QIcon::Normal).toImage();
        EXPECT_EQ(icon.pixmap(16, QIcon::Selected).toImage(), normal);
        const QColor centre = normal.pixelColor(8, 8);
        EXPECT_EQ(centre.red() > centre.green(), alarm);
    }
}

} // namespace
} // namespace qvn
