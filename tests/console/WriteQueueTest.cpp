// Write batches at the main window: what goes on the wire per echo, the closing write of
// Timer6, the end of a batch on each link, and the guards against stray echoes.
#include "FakeLinkedForm.h"
#include "console/core/ModbusFrame.h"
#include "console/core/WriteHold.h"
#include "console/forms/main/Main.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <utility>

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

// Nothing but the batch goes out from its first write to its closing write's echo: a poll in
// the second before the closing write would take the transaction id its echo is matched by, or
// delay that echo past its wait.
TEST_F(WriteQueueTest, ClosingWriteHoldsTheLinkFromTheBatchToItsEcho) {
    const auto written = [this] { // on either link
        QList<QByteArray> pdus = takeWrites();
        for (const QByteArray& frame : std::exchange(tcp->written, {}))
            pdus << frame.mid(6);
        return pdus;
    };
    for (const quint8 link : {ConnSerial, ConnTcp}) {
        SCOPED_TRACE(link == ConnSerial ? "serial" : "TCP");
        boxes.clear();
        form->state.ConnMode = link;
        form->state.RectMode = link == ConnSerial ? rect_mode::DialogOwnsLink : rect_mode::Poll;
        form->state.FinalWritePending = 1;
        form->Timer1->setInterval(30); // a window's fast tick
        queue({{68, 2}});
        ASSERT_TRUE(form->StartWrites());
        echo();
        written();
        form->state.RectMode = rect_mode::RectifierTable; // a window opened meanwhile
        form->state.SendNow = 1;
        for (int tick = 0; tick < 40; ++tick)
            tickTimer1();
        EXPECT_TRUE(written().isEmpty()) << "nothing in the second before the closing write";
        form->Timer6Timer();
        EXPECT_EQ(written(), QList<QByteArray>{WriteSinglePdu(55, 10)});
        echo();
        EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
        EXPECT_EQ(form->state.RectMode, rect_mode::RectifierTable) << "the window's request is next";
        tickTimer1();
        EXPECT_EQ(written(), QList<QByteArray>{CommandPdu(0x44, 1, AbsentByte, AbsentByte)});
        answered();
    }
}

// The closing write holds the link only until its echo: polling goes on behind its success box
// (which the operator may leave open for a long time), not only once the box is closed.
TEST_F(WriteQueueTest, PollingGoesOnBehindTheClosingWritesSuccessBox) {
    form->state.ConnMode = ConnTcp;
    form->state.FinalWritePending = 1;
    form->state.ReadBlockIndex = 0;
    queue({{68, 2}});
    ASSERT_TRUE(form->StartWrites());
    echo();
    form->Timer6Timer();
    boxes.holdBoxesOpen();
    echo();
    ASSERT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    tcp->written.clear();
    tickTimer1();
    ASSERT_EQ(tcp->written.size(), 1) << "a poll while the box is open";
    EXPECT_EQ(tcp->written[0].mid(6), ReadInputPdu(1, 127));
    boxes.closeHeldBoxes();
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

TEST_F(WriteQueueTest, BatchIsPendingUntilItsLastEchoOrItsEnd) {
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
    EndWritesWithoutEcho(form->state);
    EXPECT_FALSE(form->WritesPending());
    EXPECT_EQ(form->state.FinalWritePending, 0) << "the next batch must not end with a closing write";
}

// After a batch ended without its echoes, a late echo must not send the rest of it.
TEST_F(WriteQueueTest, EndedBatchIgnoresLateEchoes) {
    queue({{49, 541}, {50, 561}, {51, 21}});
    ASSERT_TRUE(form->StartWrites());
    takeWrites();
    for (int tick = ticksLeftInTheWait(); tick > 0; --tick)
        tickTimer1();
    ASSERT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});
    for (int copy = 0; copy < 2; ++copy) { // the echo of 51 = 21, late, and a copy of it
        form->state.ReplyFunction = FC_WRITE_SINGLE;
        form->state.RecvData = WriteSinglePdu(51, 21).mid(2);
        form->TakeReply();
    }
    EXPECT_TRUE(takeWrites().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});

    queue({{49, 540}}); // the next dialog's batch works as usual
    ASSERT_TRUE(form->StartWrites());
    echo();
    EXPECT_EQ(boxes.texts(), (QStringList{" Setting Fail!!", " Setting Sucess!!"}));
}

// A write whose echo never comes: the batch must end by itself, or every later OK is refused and,
// on TCP, polling stays paused for good.
class LostEchoTest : public WriteQueueTest {
protected:
    using Box = test::RecordingNotifier::Box;

    void tick(int times) {
        for (int i = 0; i < times; ++i)
            tickTimer1();
    }

    const Box Failure{Notifier::Kind::Error, QStringLiteral(" Setting Fail!!")};
};

// A batch the link cuts short has written only some of its registers (the date and time dialog
// would leave the controller with the new hour and the old date): whichever way it is cut, the
// operator sees " Setting Fail!!" once, and nothing is sent again by itself.
TEST_F(LostEchoTest, BatchCutShortShowsTheFailureBoxOnce) {
    enum class Cut { EchoTimesOut, LinkDrops };
    struct Case {
        const char* what;
        quint8 link;
        bool closingWrite; // the cut falls on the closing write of a capacity batch
        Cut cut;
    };
    const Case cases[] = {
        {"echo lost in the middle of the batch, serial", ConnSerial, false, Cut::EchoTimesOut},
        {"echo lost in the middle of the batch, TCP", ConnTcp, false, Cut::EchoTimesOut},
        {"TCP link drops in the middle of the batch", ConnTcp, false, Cut::LinkDrops},
        {"closing write's echo lost, serial", ConnSerial, true, Cut::EchoTimesOut},
        {"TCP link drops while the closing write awaits its echo", ConnTcp, true, Cut::LinkDrops},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        answered(); // the last case's poll
        tcp->connectedNow = true;
        form->state.ConnMode = c.link;
        form->state.RectMode = c.link == ConnSerial ? rect_mode::DialogOwnsLink : rect_mode::Poll;
        form->state.FinalWritePending = c.closingWrite ? 1 : 0;
        queue({{1, 2025}, {5, 30}, {4, 12}});
        ASSERT_TRUE(form->StartWrites());
        echo();
        if (c.closingWrite) {
            echo();
            echo();
            ASSERT_TRUE(form->Timer6->isActive());
            form->Timer6Timer();
        }
        if (c.cut == Cut::EchoTimesOut)
            tick(ticksLeftInTheWait());
        else
            tcp->disconnectFromHost();
        EXPECT_FALSE(form->WritesPending());
        EXPECT_EQ(boxes.boxes(), QList<Box>{Failure});
        serial->written.clear();
        tcp->written.clear();
        tick(50);
        echo();
        EXPECT_EQ(boxes.boxes(), QList<Box>{Failure}) << "once";
        for (const QByteArray& frame : serial->written + tcp->written) {
            const QByteArray pdu = c.link == ConnSerial ? frame.chopped(2) : frame.mid(6);
            EXPECT_NE(quint8(pdu.at(1)), FC_WRITE_SINGLE)
                << "no write resent: " << frame.toHex().toStdString();
        }
    }
}

// An echo that has reached the console when the tick that would end its wait comes (read from the
// serial port and not handed on yet, or in the TCP client's buffer between two looks at it) came in
// time: the tick takes it first, and the batch goes on.
TEST_F(LostEchoTest, AnEchoInBeforeTheTickThatEndsItsWaitIsTaken) {
    for (const quint8 link : {ConnSerial, ConnTcp}) {
        SCOPED_TRACE(link == ConnSerial ? "serial" : "TCP");
        answered();
        form->state.ConnMode = link;
        form->state.SerialActive = 1;
        queue({{1, 2025}, {5, 30}});
        ASSERT_TRUE(form->StartWrites());
        tick(ticksLeftInTheWait() - 1);
        const RegisterWriteQueue& batch = form->state.RegWriteQueue;
        const QByteArray echoPdu = WriteSinglePdu(batch.awaitedRegister, batch.awaitedValue);
        if (link == ConnSerial)
            serial->feed(RtuFrame(echoPdu));
        else
            tcp->incoming = TcpFrame(quint16(form->state.TransactionId), echoPdu);
        tick(1);
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(batch.awaitedRegister, 1) << "the next write went out";
        echo();
        EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
        boxes.clear();
    }
}

TEST_F(LostEchoTest, ClosingWriteLostWithTheTcpLinkDownGivesPollingBack) {
    form->state.ConnMode = ConnTcp;
    form->state.FinalWritePending = 1;
    queue({{68, 2}});
    ASSERT_TRUE(form->StartWrites());
    echo();
    // The link goes down before the closing write: SendFrame reconnects and the write is lost.
    tcp->connectedNow = false;
    tcp->connectSucceeds = false;
    form->Timer6Timer();
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);

    tick(ticksLeftInTheWait() - 1);
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink) << "the echo still has time";
    EXPECT_TRUE(boxes.boxes().isEmpty());
    // Polling resumes on the tick the wait runs out, and reconnects the link by itself.
    tcp->connectSucceeds = true;
    const int connectsBefore = tcp->connectCalls;
    tick(1);
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
    EXPECT_FALSE(form->WritesPending());
    EXPECT_EQ(boxes.boxes(), QList<Box>{Failure}) << "the closing write was not written";
    EXPECT_GT(tcp->connectCalls, connectsBefore);
    tick(ticksLeftInTheWait() + 3);
    ASSERT_FALSE(tcp->written.isEmpty());
    EXPECT_EQ(tcp->written.last().mid(6, 2), QByteArray::fromHex("0104"));
    echo(); // a late echo of the lost write reports nothing
    EXPECT_EQ(boxes.boxes(), QList<Box>{Failure});
}

TEST_F(LostEchoTest, LinkDroppedWhileAnEchoIsAwaitedGivesPollingBackAtOnce) {
    enum class Drop { PeerCloses, OperatorDisconnects };
    for (const Drop drop : {Drop::PeerCloses, Drop::OperatorDisconnects}) {
        SCOPED_TRACE(drop == Drop::PeerCloses ? "the peer closes" : "the operator disconnects");
        tcp->connectedNow = true;
        form->state.ConnMode = ConnTcp;
        form->state.RectMode = rect_mode::Poll;
        queue({{49, 541}, {50, 561}});
        ASSERT_TRUE(form->StartWrites());
        ASSERT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink);
        if (drop == Drop::PeerCloses) {
            tcp->disconnectFromHost();
        } else {
            tcp->connectedNow = false; // already down: no disconnected signal
            form->EndWritesOnLinkLoss();
        }
        EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
        EXPECT_EQ(form->state.SendNow, 1);
        EXPECT_FALSE(form->WritesPending());
        EXPECT_EQ(boxes.boxes(), QList<Box>{Failure}) << "one of two registers written";
        boxes.clear();
    }
}

// A controller that restarts right after echoing (the reset) closes the link before Timer7 has
// looked: the echo came, and ends the batch with its success.
TEST_F(LostEchoTest, EchoThatCameBeforeThePeerClosedEndsTheBatch) {
    form->state.ConnMode = ConnTcp;
    form->state.RectMode = rect_mode::Poll;
    queue({{66, 1}});
    ASSERT_TRUE(form->StartWrites());
    tcp->incoming = TcpFrame(quint16(form->state.TransactionId), WriteSinglePdu(66, 1));
    tcp->connectedNow = false; // the peer closed: its bytes stay readable
    emit tcp->disconnected();
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    EXPECT_FALSE(form->WritesPending());
    EXPECT_EQ(form->state.RectMode, rect_mode::Poll);
}

TEST_F(LostEchoTest, AfterALostEchoTheNextOkStartsANewBatch) {
    queue({{49, 541}, {50, 561}});
    ASSERT_TRUE(form->StartWrites());
    takeWrites();
    queue({{51, 21}});
    EXPECT_FALSE(form->StartWrites()) << "the first batch still waits for its echo";
    tick(ticksLeftInTheWait());
    EXPECT_FALSE(form->WritesPending());
    EXPECT_EQ(form->state.RectMode, rect_mode::DialogOwnsLink)
        << "on the serial link the dialog keeps the link";

    queue({{51, 21}});
    ASSERT_TRUE(form->StartWrites());
    EXPECT_EQ(takeWrites(), QList<QByteArray>{WriteSinglePdu(51, 21)});
    echo();
    EXPECT_TRUE(takeWrites().isEmpty()) << "nothing of the lost batch follows";
    EXPECT_EQ(boxes.texts(), (QStringList{" Setting Fail!!", " Setting Sucess!!"}));
}

// An echo that no write waits for is traced and dropped: no box, no write, and on TCP the
// connect sequence keeps its state.
TEST_F(LostEchoTest, StrayEchoActsOnNothing) {
    QByteArrayList trace;
    SetTraceSink([&trace](const QByteArray& line) { trace << line; });
    for (const quint8 mode : {rect_mode::Poll, rect_mode::ControllerInfo, rect_mode::DryContacts}) {
        form->state.ConnMode = ConnTcp;
        form->state.RectMode = mode;
        echo();
        EXPECT_EQ(form->state.RectMode, mode);
    }
    SetTraceSink({});
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_TRUE(tcp->written.isEmpty());
    EXPECT_TRUE(trace.contains("Reply dropped: function 06 came when no request waited for one (a repeated or "
                               "late reply)"));
}

TEST_F(LostEchoTest, BatchThatFailedToStartLeavesNothingQueued) {
    form->state.ConnMode = ConnTcp;
    tcp->connectedNow = false;
    tcp->connectSucceeds = false;
    queue({{49, 541}, {50, 561}});
    EXPECT_THROW(form->StartWrites(), LinkError);
    EXPECT_FALSE(form->state.RegWriteQueue.hasPairs());

    tcp->connectedNow = true;
    echo();
    EXPECT_TRUE(tcp->written.isEmpty()) << "a stray echo must not send the refused batch";
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A link that delivers an echo twice, the copy in a read of its own: the copy is not the echo of
// the next write, which must still be waited for before the success box.
TEST_F(LostEchoTest, LateCopyOfAnEchoDoesNotCountForTheNextWrite) {
    queue({{49, 541}, {50, 561}});
    ASSERT_TRUE(form->StartWrites());
    echo(); // register 50
    EXPECT_EQ(takeWrites().last(), WriteSinglePdu(49, 541));
    form->state.ReplyFunction = FC_WRITE_SINGLE;
    form->state.RecvData = WriteSinglePdu(50, 561).mid(2);
    form->dispatcher.DispatchReply();
    EXPECT_TRUE(boxes.boxes().isEmpty()) << "no success before the echo of the last write";
    EXPECT_TRUE(form->WritesPending());
    echo(); // register 49
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
}

// What comes back over either link for a write, as the receivers take it.
class EchoOnTheLinkTest : public LostEchoTest {
protected:
    void receive(const QByteArray& pdu) {
        if (form->state.ConnMode == ConnSerial)
            form->ComPort11AfterRead(RtuFrame(pdu));
        else
            form->TcpReceive(TcpFrame(quint16(form->state.TransactionId), pdu));
    }
};

// An echo answers its write only by its register and its value: the controller's echo of
// another value (it did not take the one written) and a late copy of an earlier echo of the same
// register move nothing. The batch waits on for its own echo, and fails without it.
TEST_F(EchoOnTheLinkTest, AnEchoOfAnotherValueAnswersNothing) {
    struct Case {
        const char* what;
        quint8 link;
        bool closingWrite;
        QByteArray wrongEcho;
    };
    const Case cases[] = {
        {"64 = 1 for 64 = 0, serial", ConnSerial, false, WriteSinglePdu(64, 1)},
        {"64 = 1 for 64 = 0, TCP", ConnTcp, false, WriteSinglePdu(64, 1)},
        {"the batch's 55 = 20 again for the closing write 55 = 10, serial", ConnSerial, true,
         WriteSinglePdu(55, 20)},
        {"the batch's 55 = 20 again for the closing write 55 = 10, TCP", ConnTcp, true, WriteSinglePdu(55, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        answered();
        form->state.ConnMode = c.link;
        form->state.RectMode = rect_mode::DialogOwnsLink;
        form->state.FinalWritePending = c.closingWrite ? 1 : 0;
        if (c.closingWrite) {
            queue({{55, 20}});
            ASSERT_TRUE(form->StartWrites());
            receive(WriteSinglePdu(55, 20));
            form->Timer6Timer();
        } else {
            queue({{64, 0}});
            ASSERT_TRUE(form->StartWrites());
        }
        receive(c.wrongEcho);
        EXPECT_TRUE(boxes.boxes().isEmpty()) << "no success for a write not answered";
        EXPECT_TRUE(form->WritesPending());
        tick(ticksLeftInTheWait());
        EXPECT_EQ(boxes.boxes(), QList<Box>{Failure});
    }
}

// A link that repeats the last poll answer in the same read as a write's echo: the copy is
// dropped, and the echo behind it still reaches the batch.
TEST_F(EchoOnTheLinkTest, ACopyAndAnEchoInOneSerialReadAreBothTaken) {
    form->state.ConnMode = ConnSerial;
    queue({{49, 541}, {50, 561}});
    ASSERT_TRUE(form->StartWrites());
    QByteArray block1 = QByteArray::fromHex("010466") + QByteArray(0x66, '\0');
    form->ComPort11AfterRead(RtuFrame(block1) + RtuFrame(WriteSinglePdu(50, 561)));
    EXPECT_EQ(takeWrites().last(), WriteSinglePdu(49, 541)) << "the batch went on";
    form->ComPort11AfterRead(RtuFrame(WriteSinglePdu(49, 541)) + RtuFrame(block1));
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
}

} // namespace
} // namespace qvn
