// The firmware dialog under a stream of update replies: every reply sends the next block at
// once, while the update log and the gauge wait for the flush tick; what they then show is
// what the update wrote, line for line, in order, each line with the time of its event.
#include "shared/platform/Clock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/SendingUdpHost.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/forms/dialogs/FirmwareUpdateDialog.h"
#include "udpconsole/platform/FirmwareFiles.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

constexpr int WaitMs = 5000;

// What the update writes, as it writes it.
class RecordingView : public FirmwareUpdateView {
public:
    void addLogLine(const QString& line) override { log << line; }
    void setGauge(int percent) override { gauges << percent; }
    void setStatusText(const QString&) override {}
    void setResendTimer(bool) override {}
    void setFlashTimer(bool) override {}

    QStringList log;
    QList<int> gauges;
};

class PickedFile : public FirmwareFileSource {
public:
    explicit PickedFile(QByteArray bytes) : bytes(std::move(bytes)) {}
    std::optional<QString> choose() override { return QStringLiteral("/fw/QVN101.hex"); }
    Read read(const QString&, qint64) override { return {Read::Status::Ok, bytes}; }
    QByteArray bytes;
};

QByteArray UpdateReply(int result, int value) {
    return QByteArray::fromHex("1212343400401810") + IntToBytes(result, 2) + IntToBytes(value, 2);
}

// A clock that moves one second at every event of the script.
class SteppingClock {
public:
    SteppingClock() {
        Clock::setSource([this] { return now; });
    }
    ~SteppingClock() { Clock::setSource({}); }
    void step() { now = now.addSecs(1); }

    QDateTime now{QDate(2026, 12, 14), QTime(18, 4, 41)};
};

// A whole update of a file of 1,001 bytes (six blocks, the last padded): a reply to another
// block, a lost reply and its resend, the final report and the flash progress. Events are calls
// on the session, one clock second apart.
void RunUpdate(FirmwareUpdate& session, SteppingClock& clock) {
    session.setFile(QByteArray(1001, 'x'));
    auto event = [&](const std::function<void()>& what) {
        what();
        clock.step();
    };
    event([&] { session.start(0); });
    event([&] { session.ReFusing(UpdateReply(0, 0)); }); // standby: block 1
    event([&] { session.ReFusing(UpdateReply(0, 1)); }); // block 2
    event([&] { session.ReFusing(UpdateReply(0, 7)); }); // another block's: block 2 again
    event([&] { session.Timer2Timer(); });               // its reply lost: resent
    for (int block = 2; block <= 6; ++block)
        event([&] { session.ReFusing(UpdateReply(0, block)); });
    event([&] { session.ReFusing(UpdateReply(0, 2)); }); // "Copy and Restart OK"
    for (int tick = 0; tick < 60 && session.state().FlashCount < 500; ++tick)
        event([&] { session.Timer1Timer(); });
}

class DownloadDialogBatchTest : public ::testing::Test {
protected:
    SteppingClock clock;
    test::SendingUdpHost host;
    PickedFile files{QByteArray(1001, 'x')};
};

TEST_F(DownloadDialogBatchTest, TheLogKeepsEveryLineInOrderWithTheTimeOfItsEvent) {
    RecordingView written;
    {
        FirmwareUpdate session(host);
        session.attach(written);
        RunUpdate(session, clock);
    }
    ASSERT_GT(written.log.size(), 10);
    ASSERT_TRUE(written.log.last().startsWith(QStringLiteral("Flash Writing OK!<<---")));

    clock.now = QDateTime(QDate(2026, 12, 14), QTime(18, 4, 41));
    FirmwareUpdate session(host);
    TfrmDownload dialog(session, files);
    RunUpdate(session, clock);
    // The tick comes an hour after the events: no line may carry its time.
    clock.now = clock.now.addSecs(3600);
    EXPECT_TRUE(dialog.Memo3->document()->isEmpty()) << "the log waits for the tick";
    EXPECT_EQ(dialog.Gauge->QProgressBar::value(), 0) << "the gauge waits for the tick";
    dialog.flushTick.tick();
    EXPECT_EQ(dialog.Memo3->document()->toPlainText(), written.log.join(QLatin1Char('\n')));
    EXPECT_EQ(dialog.Gauge->QProgressBar::value(), written.gauges.last());
    EXPECT_EQ(dialog.Gauge->QProgressBar::value(), 100);
}

// A reply sends its block at once; the log takes no edit and the gauge no repaint until the
// tick, which brings both up to date in one go.
TEST_F(DownloadDialogBatchTest, RepliesSendAtOnceAndTheTickShowsThem) {
    FirmwareUpdate session(host);
    TfrmDownload dialog(session, files);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.bbtnFileOpenClick();
    dialog.bbtnDownloadClick();
    dialog.flushTick.tick();
    QCoreApplication::processEvents();

    int logEdits = 0;
    QObject::connect(dialog.Memo3->document(), &QTextDocument::contentsChange, [&] { ++logEdits; });
    int gaugeShown = 0;
    QObject::connect(dialog.Gauge, &QProgressBar::valueChanged, [&] { ++gaugeShown; });
    host.take();
    for (int value = 0; value <= 5; ++value) {
        session.ReFusing(UpdateReply(0, value));
        EXPECT_EQ(host.sent.size(), value + 1) << "reply " << value << " sent its frame at once";
    }
    EXPECT_EQ(logEdits, 0);
    EXPECT_EQ(gaugeShown, 0);
    EXPECT_EQ(dialog.Gauge->value(), 100) << "read through the dialog, the gauge is up to date";
    EXPECT_EQ(logEdits, 1) << "reading brought the log up to date in one edit";
    EXPECT_EQ(gaugeShown, 1);
    EXPECT_TRUE(
        dialog.Memo3->toPlainText().endsWith(QStringLiteral("Update : [5] 200Byte\nUpdate : [6] 4Byte")));
}

// Nobody reads: the last lines and the gauge still show, once the tick comes by itself.
TEST_F(DownloadDialogBatchTest, TheFinalStateShowsWithoutAReader) {
    FirmwareUpdate session(host);
    TfrmDownload dialog(session, files);
    RunUpdate(session, clock);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return dialog.Memo3->document()->toPlainText().contains(
                       QStringLiteral("Flash Writing OK!<<---")) &&
                   dialog.Gauge->QProgressBar::value() == 100;
        },
        WaitMs));
}

} // namespace
} // namespace qvn::udp
