#pragma once

#include <QSize>
#include <QWidget>

#include <gtest/gtest.h>

namespace qvn::test {

// The smallest screen the consoles are used on, less a title bar.
inline constexpr QSize ScreenForWindows(1366, 768 - 32);

// A window fits the screen at the size it opens with and at the smallest its layout allows.
inline void ExpectFitsTheScreen(QWidget& window) {
    SCOPED_TRACE(window.objectName().toStdString());
    window.ensurePolished();
    const QSize opening = window.testAttribute(Qt::WA_Resized) ? window.size() : window.sizeHint();
    const QSize smallest = window.minimumSizeHint();
    EXPECT_LE(opening.width(), ScreenForWindows.width());
    EXPECT_LE(opening.height(), ScreenForWindows.height());
    EXPECT_LE(smallest.width(), ScreenForWindows.width());
    EXPECT_LE(smallest.height(), ScreenForWindows.height());
}

} // namespace qvn::test
