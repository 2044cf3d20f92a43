// Write batches at the main window: what goes on the wire per echo, the closing write of
// Timer6, the end of a batch on each link, and the guards against stray echoes.
#include "FakeLinkedForm.h"
#include "console/core/ModbusFrame.h"
#include "console/forms/Main.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace qvn {
namespace {

using test::FakeSerialPort;
using test::FakeTcpClient;

class WriteQueueTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    WriteQueueTest() {
        serial->opened = true;
        tcp->connectedNow = true;
        form->state.RectMode = rect_mode::DialogOwnsLink;
    }

    void queue(std::initializer_list<std::pair<int, int>> pairs) {
        form->state.RegWriteQueue.begin();
        for (const auto& [reg, value] : pairs)
            form->QueueWrite(reg, value);
    }

    // The PDUs written on the serial link since the last call.
    QList<QByteArray> takeWrites() {
        QList<QByteArray> pdus;
        for (const QByteArray& frame : serial->written)
            pdus << frame.left(frame.size() - 2);
        serial->written.clear();
        return pdus;
    }

    test::RecordingNotifier boxes;
};

TEST_F(WriteQueueTest, BatchGoesOutLastQueuedFirstOnePairPerEcho) {
    queue({{49, 541}, {50, 561}, {51, 21}});
    ASSERT_TRUE(form->StartWrites());
    EXPECT_EQ(takeWrites(), QList<QByteArray>{WriteSinglePdu(51, 21)});
    EXPECT_EQ(form->state.RetryCount, 3);
    EXPECT_EQ(form->state.SendNow, 1);
    echo();
    EXPECT_EQ(takeWrites(), QList<QByteArray>{WriteSinglePdu(50, 561)});
    echo();
    EXPECT_EQ(takeWrites(), QList<QByteArray>{WriteSinglePdu(49, 541)});
    EXPECT_TRUE(boxes.boxes().isEmpty());
    echo();
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink)
        << "on the serial link the dialog keeps the link";
}

TEST_F(WriteQueueTest, OnePairBatchEndsWithTheFirstEcho) {
    queue({{67, 1}});
    ASSERT_TRUE(form->StartWrites());
    EXPECT_EQ(form->state.RegWriteQueue.count, 0);
    echo();
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
}

TEST_F(WriteQueueTest, EmptyBatchSendsNothing) {
    form->state.RegWriteQueue.begin();
    EXPECT_FALSE(form->StartWrites());
    EXPECT_TRUE(serial->written.isEmpty());
}

TEST_F(WriteQueueTest, EndOfBatchGivesTheTcpLinkBackToPolling) {
    form->state.ConnMode = ConnTcp;
    queue({{49, 541}});
    ASSERT_TRUE(form->StartWrites());
    ASSERT_EQ(tcp->written.size(), 1);
    EXPECT_EQ(tcp->written[0].mid(6), WriteSinglePdu(49, 541));
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    echo();
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

// On TCP the window connects before the first write; a connect that fails ends the OK with
// an error and nothing is sent.
TEST_F(WriteQueueTest, TcpBatchConnectsFirstAndFailsWhenItCannot) {
    form->state.ConnMode = ConnTcp;
    tcp->connectedNow = false;
    queue({{49, 541}});
    ASSERT_TRUE(form->StartWrites());
    EXPECT_EQ(tcp->connectCalls, 1);
    EXPECT_EQ(tcp->written.size(), 1);
    echo();

    tcp->connectedNow = false;
    tcp->connectSucceeds = false;
    queue({{49, 541}});
    EXPECT_THROW(form->StartWrites(), LinkError);
    EXPECT_EQ(tcp->written.size(), 1);
}

TEST_F(WriteQueueTest, AlarmTestGivesTheSerialLinkBackAtTheEnd) {
    form->state.AlarmTestMode = 1;
    queue({{102, 1}});
    ASSERT_TRUE(form->StartWrites());
    echo();
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

// A batch that set the battery capacity ends with register 55 := 10 one second later, and the
// box comes only after that write's echo.
TEST_F(WriteQueueTest, ClosingWriteFollowsTheBatchAfterTimer6) {
    form->state.FinalWritePending = 1;
    queue({{68, 2}});
    ASSERT_TRUE(form->StartWrites());
    takeWrites();
    echo();
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(form->Timer6->isActive());
    EXPECT_EQ(form->Timer6->interval(), 1000);

    form->Timer6Timer();
    EXPECT_FALSE(form->Timer6->isActive());
    EXPECT_EQ(serial->written, QList<QByteArray>{QByteArray::fromHex("01060037000ab803")});
    EXPECT_TRUE(boxes.boxes().isEmpty());
    echo();
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
}

// On TCP polling runs between the batch and the closing write; the write takes the link so no
// poll can take the transaction id its echo is matched by.
TEST_F(WriteQueueTest, ClosingWriteOnTcpHoldsTheLinkUntilItsEcho) {
    form->state.ConnMode = ConnTcp;
    form->state.FinalWritePending = 1;
    queue({{68, 2}});
    ASSERT_TRUE(form->StartWrites());
    echo();
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    form->Timer6Timer();
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
    EXPECT_EQ(tcp->written.last().mid(6), WriteSinglePdu(55, 10));
    echo();
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

// A new batch while the closing write waits would take its entry and report success for a
// value never written.
TEST_F(WriteQueueTest, NoNewBatchWhileTheClosingWriteWaits) {
    form->state.FinalWritePending = 1;
    queue({{68, 2}});
    ASSERT_TRUE(form->StartWrites());
    echo();
    takeWrites();
    queue({{49, 541}});
    EXPECT_FALSE(form->StartWrites());
    EXPECT_TRUE(takeWrites().isEmpty());
    form->Timer6Timer();
    EXPECT_EQ(takeWrites(), QList<QByteArray>{WriteSinglePdu(55, 10)});
}

// A second OK while a batch is in flight would put two writes on the link.
TEST_F(WriteQueueTest, NoNewBatchWhileOneIsInFlight) {
    queue({{49, 541}, {50, 561}});
    ASSERT_TRUE(form->StartWrites());
    EXPECT_TRUE(form->WritesPending());
    takeWrites();
    queue({{51, 21}});
    EXPECT_FALSE(form->StartWrites());
    EXPECT_TRUE(takeWrites().isEmpty());
}

TEST_F(WriteQueueTest, BatchIsPendingUntilItsLastEchoOrItsDialogIsLeft) {
    queue({{49, 541}});
    ASSERT_TRUE(form->StartWrites());
    EXPECT_TRUE(form->WritesPending());
    echo();
    EXPECT_FALSE(form->WritesPending());

    form->state.FinalWritePending = 1;
    queue({{68, 2}});
    ASSERT_TRUE(form->StartWrites());
    echo();
    EXPECT_TRUE(form->WritesPending()) << "the closing write waits";
    form->Timer6Timer();
    EXPECT_TRUE(form->WritesPending());
    echo();
    EXPECT_FALSE(form->WritesPending());

    form->state.FinalWritePending = 1;
    queue({{49, 541}});
    ASSERT_TRUE(form->StartWrites());
    form->AbandonWrites();
    EXPECT_FALSE(form->WritesPending());
    EXPECT_EQ(form->state.FinalWritePending, 0) << "the next batch must not end with a closing write";
}

// After the operator left the dialog, a late echo must not send the rest of the batch.
TEST_F(WriteQueueTest, AbandonedBatchIgnoresLateEchoes) {
    queue({{49, 541}, {50, 561}, {51, 21}});
    ASSERT_TRUE(form->StartWrites());
    takeWrites();
    form->AbandonWrites();
    echo();
    echo();
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_TRUE(boxes.boxes().isEmpty());

    queue({{49, 540}}); // the next dialog's batch works as usual
    ASSERT_TRUE(form->StartWrites());
    echo();
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
}

} // namespace
} // namespace qvn
