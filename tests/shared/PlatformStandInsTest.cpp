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
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace
} // namespace qvn
