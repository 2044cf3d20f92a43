/*
 * Checks the focus order that TabRing reports for a shown operating dialog. Each stop is given a
 * part (the settings group, the graph, a button or elsewhere) and a position, and each consecutive
 * pair is then checked. Parts may only move forward. Within a part, the pair is checked by
 * position: along rows and up into one new column in settings, row by row in the graph, and left
 * to right along the buttons.
 */
#pragma once

// Tab in an operating dialog of either console goes down the settings group column by column,
// then over the compensation graph row by row, then along the buttons.
#include "shared/forms/CompensationGraph.h"
#include "shared/forms/SpeedButton.h"
#include "tests/support/Keyboard.h"

#include <QDialog>
#include <QGroupBox>

#include <gtest/gtest.h>

namespace qvn::test {

inline void ExpectOperatingTabOrder(QDialog& dialog) {
    ASSERT_TRUE(ShowActive(dialog));
    const QList<QWidget*> ring = TabRing();
    SCOPED_TRACE(Names(ring).join(QStringLiteral(", ")).toStdString());
    // The title must match exactly, trailing space included. If several groups match, the last one
    // wins.
    QGroupBox* settings = nullptr;
    for (QGroupBox* group : dialog.findChildren<QGroupBox*>())
        if (group->title() == QStringLiteral("운용설정 "))
            settings = group;
    const auto* graph = dialog.findChild<CompensationGraph*>();
    ASSERT_NE(settings, nullptr);
    ASSERT_NE(graph, nullptr);

    // The order of these values matters: ASSERT_LE on parts lets the ring only move forward.
    // Elsewhere is never allowed.
    enum Part { Settings, Graph, Buttons, Elsewhere };
    const auto partOf = [&](const QWidget* w) {
        if (settings->isAncestorOf(w))
            return Settings;
        if (graph->isAncestorOf(w))
            return Graph;
        // A SpeedButton inside the settings group or the graph counts for that part, not as a
        // button.
        return qobject_cast<const SpeedButton*>(w) ? Buttons : Elsewhere;
    };
    // Where a stop stands: its left edge and the middle of its height, in the dialog.
    const auto at = [&](const QWidget* w) { return w->mapTo(&dialog, QPoint(0, w->height() / 2)); };
    // Same row when the middles differ by at most half the taller height. For example, heights 20
    // and 24 give an allowance of 12: middles 8 apart share a row, 14 apart do not.
    const auto sameRow = [&](const QWidget* a, const QWidget* b) {
        return qAbs(at(a).y() - at(b).y()) <= qMax(a->height(), b->height()) / 2;
    };

    ASSERT_GE(ring.size(), 3);
    EXPECT_EQ(partOf(ring.first()), Settings) << "the dialog opens on its first item";
    int columnChanges = 0;
    for (qsizetype i = 1; i < ring.size(); ++i) {
        const QWidget* a = ring[i - 1];
        const QWidget* b = ring[i];
        SCOPED_TRACE(testing::Message()
                     << a->objectName().toStdString() << " -> " << b->objectName().toStdString());
        ASSERT_NE(partOf(b), Elsewhere);
        ASSERT_LE(partOf(a), partOf(b)) << "settings, then the graph, then the buttons";
        // A step between parts is already checked by the order above, so only steps within a part
        // are checked by position.
        if (partOf(a) != partOf(b))
            continue;
        switch (partOf(a)) {
        case Settings:
            // In settings, a step down to a lower row has no position check. A step up means a new
            // column, which must lie further right; it is counted.
            if (sameRow(a, b))
                EXPECT_GT(at(b).x(), at(a).x()) << "along the row";
            else if (at(b).y() < at(a).y()) {
                EXPECT_GT(at(b).x(), at(a).x()) << "up only to the top of the next column";
                ++columnChanges;
            }
            break;
        case Graph:
            // The next graph stop must be strictly lower, or on the same row and further right.
            EXPECT_TRUE(at(b).y() > at(a).y() || (sameRow(a, b) && at(b).x() > at(a).x()))
                << "row by row, left to right";
            break;
        // Only Buttons reach here, since Elsewhere was already refused above.
        default:
            EXPECT_GT(at(b).x(), at(a).x()) << "the buttons left to right";
            break;
        }
    }
    // Exactly one upward step in settings means exactly two columns.
    EXPECT_EQ(columnChanges, 1) << "two columns, one after the other";
    EXPECT_EQ(partOf(ring.last()), Buttons);
}

} // namespace qvn::test
