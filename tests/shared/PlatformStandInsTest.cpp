#include "shared/forms/PanelStatusBar.h"
#include "shared/platform/AppSettings.h"
#include "shared/platform/Clock.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Notifier.h"
#include "shared/platform/ProgramFont.h"
#include "shared/platform/Timers.h"
#include "tests/support/RecordingNotifier.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace qvn {
namespace {

// QTimer::start() on a running timer restarts it under a new id; the helpers must not.
TEST(TimerHelpers, EnableLeavesARunningTimerAlone) {
    QTimer timer;
    timer.setInterval(1000);
    EnableTimer(timer);
    ASSERT_TRUE(timer.isActive());
    const int id = timer.timerId();
    EnableTimer(timer);
    EXPECT_EQ(timer.timerId(), id);
    DisableTimer(timer);
    EXPECT_FALSE(timer.isActive());
}

TEST(TimerHelpers, IntervalChangesOnlyWhenItDiffers) {
    QTimer timer;
    timer.setInterval(300);
    timer.start();
    const int id = timer.timerId();
    SetTimerInterval(timer, 300);
    EXPECT_EQ(timer.timerId(), id);
    SetTimerInterval(timer, 40);
    EXPECT_EQ(timer.interval(), 40);
    EXPECT_TRUE(timer.isActive());

    QTimer stopped;
    SetTimerInterval(stopped, 2000);
    EXPECT_FALSE(stopped.isActive()) << "setting the interval must not start a stopped timer";
}

TEST(Clock, ScopedClockFixesNowAndRestoresTheSystemClock) {
    const QDateTime fixed(QDate(2025, 6, 16), QTime(12, 34, 56));
    {
        ScopedClock clock(fixed);
        EXPECT_EQ(Clock::now(), fixed);
    }
    EXPECT_LT(qAbs(Clock::now().secsTo(QDateTime::currentDateTime())), 5);
}

TEST(AppSettings, FallbackUntilSetThenStoredInTheFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("settings.ini"));
    AppSettings::useFile(path);
    EXPECT_EQ(
        AppSettings::value(QStringLiteral("Homepage/Url"), QStringLiteral("https://a.example")).toString(),
        QStringLiteral("https://a.example"));
    AppSettings::setValue(QStringLiteral("Homepage/Url"), QStringLiteral("https://b.example"));
    EXPECT_EQ(AppSettings::value(QStringLiteral("Homepage/Url"), QString()).toString(),
              QStringLiteral("https://b.example"));
    EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(QStringLiteral("Homepage/Url")).toString(),
              QStringLiteral("https://b.example"));
    AppSettings::remove(QStringLiteral("Homepage/Url"));
    EXPECT_EQ(AppSettings::value(QStringLiteral("Homepage/Url"), 7).toInt(), 7);
    AppSettings::useFile({});
}

TEST(ConsoleTrace, EachLineReachesTheSinkWhole) {
    QList<QByteArray> lines;
    SetTraceSink([&lines](const QByteArray& line) { lines << line; });
    TraceLine("RectMode >>  [ 03 ]");
    TraceLine("second");
    SetTraceSink({});
    EXPECT_EQ(lines, (QList<QByteArray>{"RectMode >>  [ 03 ]", "second"}));
}

TEST(Notifier, RecordingNotifierRecordsAndContinuesAtOnce) {
    bool continued = false;
    {
        test::RecordingNotifier recorder;
        Notifier::current().information(QStringLiteral(" Setting Sucess!!"),
                                        [&continued] { continued = true; });
        Notifier::current().error(QStringLiteral(" Setting Fail!!"));
        EXPECT_TRUE(continued);
        EXPECT_EQ(recorder.boxes(), (QList<test::RecordingNotifier::Box>{
                                        {Notifier::Kind::Information, QStringLiteral(" Setting Sucess!!")},
                                        {Notifier::Kind::Error, QStringLiteral(" Setting Fail!!")}}));
    }
    EXPECT_NE(dynamic_cast<MessageBoxNotifier*>(&Notifier::current()), nullptr);
}

// The message box must not block its caller (a reply handler); its continuation runs only once
// the operator closes it.
TEST(Notifier, MessageBoxReturnsAtOnceAndContinuesWhenClosed) {
    bool continued = false;
    Notifier::current().message(QStringLiteral("No History data"), [&continued] { continued = true; });
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("No History data"));
    EXPECT_FALSE(continued);
    box->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(continued);
}

// A box holds the whole program until it is closed, as a message box does: no menu of the main
// window behind it opens a dialog that would then cover the box and leave it unanswerable.
TEST(Notifier, MessageBoxBlocksEveryOtherWindow) {
    Notifier::current().information(QStringLiteral(" Setting Sucess!!"));
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr) << "the box is not modal to the program";
    EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(QGuiApplication::modalWindow(), box->windowHandle());
    box->button(QMessageBox::Ok)->click();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A box with a short text is still as wide as its title needs in a title bar: "QVN_7180" and
// "Information" are not cut to "Q...0" and "In... n".
TEST(Notifier, MessageBoxesAreWideEnoughForTheirTitle) {
    QApplication::setApplicationName(QStringLiteral("QVN_7180_UDP"));
    for (const Notifier::Kind kind : {Notifier::Kind::Information, Notifier::Kind::Error,
                                      Notifier::Kind::Warning, Notifier::Kind::Message}) {
        Notifier::current().show(kind, QStringLiteral("0"));
        QMessageBox* box = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* candidate = qobject_cast<QMessageBox*>(widget); candidate && candidate->isVisible())
                box = candidate;
        ASSERT_NE(box, nullptr);
        SCOPED_TRACE(box->windowTitle().toStdString());
        QCoreApplication::processEvents();
        // The caption in a bold title font a quarter larger, beside an icon and three buttons.
        QFont title = QApplication::font();
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.25);
        EXPECT_GE(box->width(), QFontMetrics(title).horizontalAdvance(box->windowTitle()) + 3 * 32 + 16);
        box->button(QMessageBox::Ok)->click();
    }
}

// The paint events of each widget watched, and the region they painted.
class PaintCounter : public QObject {
public:
    int of(const QObject* widget) const { return counts.value(widget); }
    QRegion regionOf(const QObject* widget) const { return regions.value(widget); }
    void watch(QWidget& widget) { widget.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++counts[watched];
            regions[watched] += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QHash<const QObject*, int> counts;
    QHash<const QObject*, QRegion> regions;
};

// The clock panel changes its text with every status reply; the rest of the bar must not
// repaint with it unless a panel's size changes.
TEST(PanelStatusBar, ATextOfTheSameSizeRepaintsOnlyItsPanel) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* bar = new PanelStatusBar("Bar", {120, 80}, &window);
    column->addStretch(1);
    column->addWidget(bar);
    window.resize(400, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The first texts come with the first replies.
    bar->setPanelText(0, QStringLiteral("Time 12:00:01"));
    bar->setPanelText(1, QStringLiteral("Mode"));
    QCoreApplication::processEvents();
    const QList<QLabel*> panels = bar->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 2);
    PaintCounter paints;
    for (QWidget* widget :
         {static_cast<QWidget*>(bar), static_cast<QWidget*>(panels[0]), static_cast<QWidget*>(panels[1])})
        paints.watch(*widget);

    bar->setPanelText(0, QStringLiteral("Time 12:00:10")); // the same characters: the same size
    QCoreApplication::processEvents();
    EXPECT_GE(paints.of(panels[0]), 1);
    EXPECT_EQ(paints.of(panels[1]), 0);
    // The bar paints only what lies beneath the panel.
    const QRect painted = paints.regionOf(bar).boundingRect();
    EXPECT_TRUE(panels[0]->geometry().contains(painted))
        << painted.x() << ',' << painted.y() << ' ' << painted.width() << 'x' << painted.height();

    // A text that needs more room is laid out, and the whole bar repainted.
    const QString longer = QStringLiteral("Date 2026-12-14 Time 12:00:11 and some more");
    bar->setPanelText(0, longer);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.regionOf(bar).boundingRect(), bar->rect());
    EXPECT_GE(panels[0]->width(), panels[0]->fontMetrics().horizontalAdvance(longer));
    EXPECT_EQ(bar->panelText(0), longer);
}

// One font for Hangul and digits alike, so a label's sizes and baselines do not jump.
TEST(ProgramFont, OneInstalledFontCoversHangulAndDigits) {
    if (!UseProgramFont())
        GTEST_SKIP() << "no Nanum font installed (fonts-nanum)";
    const QFont font = QApplication::font();
    EXPECT_TRUE(font.family().startsWith(QStringLiteral("Nanum"))) << font.family().toStdString();
    EXPECT_EQ(QFontInfo(font).family(), font.family()) << "the family is really used, not a substitute";
    const QFontMetrics metrics(font);
    for (const QChar c : QStringLiteral("전압0123456789.VAC"))
        EXPECT_TRUE(metrics.inFont(c)) << QString(c).toStdString();
}

// The lowest row of a glyph's ink, drawn on the baseline at row Baseline of a small picture:
// rows from Baseline down are below the baseline.
constexpr int Baseline = 30;
int LowestInkRow(const QFont& font, QChar glyph) {
    QImage image(24, 48, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(4, Baseline, QString(glyph));
    painter.end();
    constexpr int Dark = 160; // ink, not the faint edge of antialiasing
    int lowest = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < Dark)
                lowest = y;
    return lowest;
}

// Addresses and values must not read "192,168,30,1" or "54,0 V": in the program's font and size
// the dot sits on the baseline and only the comma's tail reaches below it.
TEST(ProgramFont, DotAndCommaDifferAtTheProgramSize) {
    if (!UseProgramFont())
        GTEST_SKIP() << "no Nanum font installed (fonts-nanum)";
    const QFont font = QApplication::font();
    SCOPED_TRACE(font.family().toStdString() + " " + std::to_string(font.pointSize()) + " pt");
    EXPECT_EQ(font.pointSize(), ProgramFontPointSize);
    const int dot = LowestInkRow(font, QLatin1Char('.'));
    const int comma = LowestInkRow(font, QLatin1Char(','));
    ASSERT_GE(dot, 0) << "the dot draws nothing";
    EXPECT_LT(dot, Baseline) << "the dot has a tail below the baseline, like a comma";
    EXPECT_GE(comma, Baseline) << "the comma has no tail";
}

} // namespace
} // namespace qvn
