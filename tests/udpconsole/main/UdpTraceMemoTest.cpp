// The main window's two trace memos take their lines in batches: the 1,000-line rule and the
// byte bound still hold with lines waiting for the flush tick, and a clear drops those too.
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/QtPrinters.h"
#include "udpconsole/core/UdpFrames.h"
#include "udpconsole/core/UdpTrace.h"
#include "udpconsole/forms/main/Main.h"

#include <QTextDocument>

#include <gtest/gtest.h>

namespace qvn::udp {
namespace {

class UdpTraceMemoTest : public ::testing::Test {
protected:
    UdpTraceMemoTest() {
        // No socket is bound: every send says so on the console, which is not under test.
        SetTraceSink([](const QByteArray&) {});
        form.state.RectMode = rect_mode::Poll;
    }
    ~UdpTraceMemoTest() override { SetTraceSink({}); }

    // A status reply from the controller: traced, decoded, counted.
    void receive() {
        form.dispatcher.receive(form.controllerAddress(), ControllerPort,
                                QByteArray::fromHex("CCCCAAAA00421226"));
    }

    TMain_Form form;
};

// With no tick in between, the status requests number their lines "<0>" to "<1000>"; the next
// one empties both memos, waiting lines included, and goes out as "<0>". After the datagram
// traced "<1001>" the receive handler empties them, and the next datagram is "<1>".
TEST_F(UdpTraceMemoTest, TheLineRuleHoldsForWaitingLines) {
    for (int request = 0; request <= TraceLineLimit; ++request)
        form.scheduler.tick();
    EXPECT_TRUE(form.Memo2->document()->isEmpty()) << "nothing ticked: every line still waits";
    EXPECT_EQ(form.Memo2->waitingLines(), TraceLineLimit + 1);
    form.scheduler.tick();
    const QStringList sent = form.Memo2->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent.first().startsWith(QStringLiteral("<0> CCCCAAAA00421253")))
        << sent.first().toStdString();

    for (int datagram = 0; datagram <= TraceLineLimit + 1; ++datagram)
        receive();
    EXPECT_TRUE(form.memo1->toPlainText().isEmpty());
    EXPECT_TRUE(form.Memo2->toPlainText().isEmpty());
    receive();
    EXPECT_EQ(form.memo1->toPlainText(), QStringLiteral("<1> CCCCAAAA00421226"));
}

// Lines that have not reached the memo yet count toward its bound: past it, the next datagram
// empties both memos as it would have with every line shown.
TEST_F(UdpTraceMemoTest, TheByteBoundCountsWaitingLines) {
    const QString wide(TraceCharacterLimit / 2 + 1, QLatin1Char('A'));
    form.traceReceive(wide);
    form.traceReceive(wide);
    EXPECT_TRUE(form.memo1->document()->isEmpty());
    EXPECT_GT(form.traceCharacters(), TraceCharacterLimit);
    receive();
    EXPECT_TRUE(form.memo1->toPlainText().isEmpty());
    EXPECT_EQ(form.state.RecvCount, 1);
}

// A status request and its reply, the first since the window was built: the reply's datagram
// brings both lines in at once, in the repaint the reply makes anyway, with no tick of their own.
TEST_F(UdpTraceMemoTest, AReplyShowsWithItsRequestAtOnce) {
    form.scheduler.tick();
    EXPECT_TRUE(form.Memo2->document()->isEmpty());
    emit form.IdUDPServer1.datagramReceived(QHostAddress(form.controllerAddress()), ControllerPort,
                                            QByteArray::fromHex("CCCCAAAA00421226"));
    EXPECT_TRUE(form.Memo2->document()->toPlainText().startsWith(QStringLiteral("<0> CCCCAAAA00421253")));
    EXPECT_EQ(form.memo1->document()->toPlainText(), QStringLiteral("<0> CCCCAAAA00421226"));
    EXPECT_FALSE(form.flushTick.isDue());
}

} // namespace
} // namespace qvn::udp
