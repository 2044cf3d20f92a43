#pragma once

// The file name field of a history window after "Save File": where the workbook went reads at
// once, at the size the window has.
#include "shared/forms/FieldWidth.h"
#include "shared/forms/PathField.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace qvn::test {

// A folder inside parent whose path is longer than a history window's file name field: the
// folders an operator keeps exports in can be as deep.
inline QString DeepFolder(const QString& parent) {
    const QString deep = QDir(parent).filePath(
        QStringLiteral("QVN-7180 exports of the north substation/controller one/2026/March/afternoon"));
    EXPECT_TRUE(QDir().mkpath(deep)) << deep.toStdString();
    return deep;
}

// The field shows the start of the folder and the whole file name, in its room, and gives the
// whole path as tool tip; a path too long for it has its folder shortened in the middle.
inline void ExpectSavedPathReadable(const PathField& field, const QString& path) {
    const QString whole = QDir::toNativeSeparators(path);
    const QString shown = field.text();
    SCOPED_TRACE("shown: " + shown.toStdString());
    EXPECT_EQ(field.toolTip(), whole);
    EXPECT_EQ(field.path(), whole);
    EXPECT_TRUE(shown.endsWith(QDir::separator() + QFileInfo(path).fileName())) << "the name whole";
    EXPECT_TRUE(shown.startsWith(whole.left(5))) << "the start of the folder";
    EXPECT_LE(TextNeed(field.fontMetrics(), shown), TextRoom(field)) << "all of it in view";
    if (TextNeed(field.fontMetrics(), whole) > TextRoom(field)) {
        EXPECT_TRUE(shown.contains(QChar(0x2026))) << "the folder shortened in the middle";
    } else {
        EXPECT_EQ(shown, whole);
    }
}

} // namespace qvn::test
