#pragma once

#include "tests/support/WindowFit.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// The gallery: pictures of the windows as an operator sees them, one PNG per window (one per
// tab where a window has tabs), under the test program's build folder, so a reviewer sees every
// form without running anything. Each picture is also a check: the file is written, it is not
// blank, and the window fits the smallest screen.
namespace qvn::test {

inline QString GalleryFolder() {
    const QString folder = QStringLiteral(QT_TESTCASE_BUILDDIR "/gallery");
    QDir().mkpath(folder);
    return folder;
}

// A picture of one colour (or of a few, a frame around nothing) is blank.
inline bool LooksBlank(const QImage& image) {
    constexpr int EnoughColours = 12;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            colours.insert(image.pixel(x, y));
            if (colours.size() >= EnoughColours)
                return false;
        }
    return true;
}

// Shows window and writes name.png, or name-tabN.png for every tab of its first tab widget with
// more than one tab (the tab shown before is shown again afterwards).
inline void PictureWindow(QWidget& window, const QString& name) {
    SCOPED_TRACE(name.toStdString());
    window.show();
    QCoreApplication::processEvents();
    ExpectFitsTheScreen(window);
    auto save = [&](const QString& file) {
        const QString path = GalleryFolder() + QLatin1Char('/') + file;
        QFile::remove(path);
        const QImage image = window.grab().toImage();
        EXPECT_TRUE(image.save(path)) << path.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        // A dialog whose controls are not built yet shows an empty frame, and may.
        if (!window.inherits("qvn::PendingDialog") && !window.inherits("qvn::udp::UdpPendingDialog")) {
            EXPECT_FALSE(LooksBlank(image)) << path.toStdString() << " is blank";
        }
    };
    QTabWidget* tabs = nullptr;
    for (QTabWidget* candidate : window.findChildren<QTabWidget*>())
        if (candidate->count() > 1 && candidate->isVisibleTo(&window)) {
            tabs = candidate;
            break;
        }
    if (!tabs) {
        save(name + QStringLiteral(".png"));
        return;
    }
    const int shown = tabs->currentIndex();
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        save(QStringLiteral("%1-tab%2.png").arg(name).arg(tab));
    }
    tabs->setCurrentIndex(shown);
}

// Waits for done, handling events as they come (QTest::qWaitFor sleeps in steps of 10 ms, which
// a download of hundreds of records would add up).
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    return done();
}

// Runs opener, which opens a dialog modally, and calls during with that dialog once it is up;
// then closes it as the title bar would. An opener that opens nothing gives during nothing.
inline void WhileModal(const std::function<void()>& opener, const std::function<void(QWidget*)>& during) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        during(dialog);
        if (dialog)
            dialog->close();
        ran = true;
    });
    opener();
    (void)QTest::qWaitFor([&] { return ran; }, 1000);
}

} // namespace qvn::test
