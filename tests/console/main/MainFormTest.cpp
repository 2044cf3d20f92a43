/*
 * Tests the main window against fake serial and TCP links. Each test sets up the link through the
 * fixture's form, serial and tcp members, by way of useTcp or serial->opened. It then drives the
 * form through ReadPara, WritePara, SendCommand or Timer1 ticks and compares the bytes the fakes
 * recorded with hex text. Replies are fed back in two ways: over TCP as tcp->incoming followed by
 * Timer7Timer, over serial through ComPort11AfterRead. StartupFormsTest uses no fakes and checks
 * the forms the startup block creates.
 */
#include "console/core/ModbusFrame.h"
#include "console/forms/dialogs/Alarm_Define.h"
#include "console/forms/main/FormVariables.h"
#include "console/forms/main/Main.h"
#include "console/forms/pages/AclPage.h"
#include "console/forms/pages/StatusPage.h"
#include "shared/forms/PanelStatusBar.h"
#include "shared/forms/SignalLamp.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/PanelColor.h"
#include "tests/console/FakeLinkedForm.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/GaugeCheck.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace qvn {
namespace {

using test::FakeSerialPort;
using test::FakeTcpClient;

// form, serial and tcp come from test::FakeLinkedForm; every test here starts from the freshly
// constructed form it provides.
class MainFormTest : public ::testing::Test, protected test::FakeLinkedForm {
protected:
    MainFormTest() {}

    // Selects TCP framing; with connected false the next send takes the reconnect path instead of
    // writing.
    void useTcp(bool connected) {
        form->state.ConnMode = ConnTcp;
        tcp->connectedNow = connected;
    }

    // Expected frames are written as hex text so each field can be read byte by byte.
    static QByteArray hex(const char* text) { return QByteArray::fromHex(text); }
};

TEST_F(MainFormTest, StartsWithTheConnectSequenceDueAndEverythingElseAtRest) {
    const MainState& s = form->state;
    EXPECT_EQ(s.RectMode, 3);
    EXPECT_EQ(s.SendNow, 1);
    EXPECT_EQ(s.RetryCount, 0);
    EXPECT_EQ(s.ConnMode, 0);
    EXPECT_EQ(s.SerialActive, 0);
    EXPECT_EQ(s.LoggedIn, 0);
    EXPECT_EQ(s.OperatorLevel, 0);
    EXPECT_EQ(s.DialogRefresh, 0);
    EXPECT_EQ(s.FinalWritePending, 0);
    EXPECT_EQ(s.PointRefreshPending, 0);
    EXPECT_EQ(s.ConfirmKind, 0);
    EXPECT_EQ(s.PartialUpdate, 0);
    EXPECT_TRUE(s.SentFrameCopy.isEmpty());
    EXPECT_EQ(s.HistoryKind, 0);
    EXPECT_EQ(s.HistoryIndex, 0);
    EXPECT_EQ(s.HistoryTotal, 0);
    EXPECT_EQ(s.HistoryActive, 0);
    EXPECT_EQ(s.ReadBlockIndex, 1);
    EXPECT_EQ(s.ConfigGroup, 1);
    EXPECT_EQ(s.ConfigRecordNo, 0);
    EXPECT_EQ(s.DryContactIndex, 0);
    EXPECT_EQ(s.AlarmTestMode, 0);
    EXPECT_EQ(s.ReplyFunction, 0);
    EXPECT_EQ(s.TransactionId, 0);
    EXPECT_EQ(s.LastFunction, 0);
    EXPECT_EQ(s.ProgressStep, 0);
    EXPECT_EQ(s.ProgressSteps, 7);
    EXPECT_EQ(s.ProductName, QByteArray("QVN-7180"));
    EXPECT_TRUE(s.RecvData.isEmpty());
    EXPECT_EQ(s.FrameReady, 0);
    EXPECT_EQ(s.RxState, 0);
    EXPECT_EQ(s.RectRow, 0);
    EXPECT_EQ(s.AutoRequest, 0);
    EXPECT_EQ(s.InputRegs, InputRegisterImage{});
    EXPECT_EQ(s.NetRegs, NetRegisterImage{});

    // Each byte count is twice the register count: block 0 asks 0x7F = 127 registers and expects
    // 0xFE = 254 bytes, block 1 asks 0x33 = 51 and expects 0x66 = 102. lastIndex is the register
    // count.
    ASSERT_EQ(s.ReadBlocks.size(), 2u);
    EXPECT_EQ(s.ReadBlocks[0].startText, "0001");
    EXPECT_EQ(s.ReadBlocks[0].countText, "007F");
    EXPECT_EQ(s.ReadBlocks[0].byteCountText, "FE");
    EXPECT_EQ(s.ReadBlocks[0].lastIndex, 127);
    EXPECT_EQ(s.ReadBlocks[1].startText, "1001");
    EXPECT_EQ(s.ReadBlocks[1].countText, "0033");
    EXPECT_EQ(s.ReadBlocks[1].byteCountText, "66");
    EXPECT_EQ(s.ReadBlocks[1].lastIndex, 51);
}

// The connect sequence is due, but nothing goes out before the connection dialog starts Timer1.
TEST_F(MainFormTest, TimersStartAsTheFormSetsThemAndNothingIsSent) {
    // interval is in milliseconds; running is the state straight after construction, before any
    // dialog starts a timer.
    struct Case {
        QTimer* timer;
        int interval;
        bool running;
    };
    for (const Case& c :
         {Case{form->Timer1, 300, false}, Case{form->Timer2, 2000, true}, Case{form->Timer3, 2000, false},
          Case{form->Timer4, 100, true}, Case{form->Timer5, 2000, false}, Case{form->Timer6, 1000, false},
          Case{form->Timer7, 100, true}}) {
        EXPECT_EQ(c.timer->interval(), c.interval) << c.timer->objectName().toStdString();
        EXPECT_EQ(c.timer->isActive(), c.running) << c.timer->objectName().toStdString();
    }
    // Lets queued and zero-delay work run, so a send scheduled during construction would show up
    // in written.
    QCoreApplication::processEvents();
    EXPECT_TRUE(serial->written.isEmpty());
    EXPECT_TRUE(tcp->written.isEmpty());
}

TEST_F(MainFormTest, WindowCaptionMenuAndStartVisibility) {
    EXPECT_EQ(form->objectName(), QStringLiteral("Main_Form"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("QVN-7180 V2.2 (2025-06-16)"));
    EXPECT_EQ(form->menuBar()->objectName(), QStringLiteral("MainMenu1"));

    QStringList menus;
    for (QAction* action : form->menuBar()->actions())
        menus << action->text();
    EXPECT_EQ(menus, (QStringList{"나가기 ", "접속 ", "조회/설정 ", "이력 ", "홈페이지 "}));

    // Leaf actions only, ignoring submenus, separators and unnamed entries: before a login just
    // these three are enabled.
    QStringList enabled;
    for (QAction* action : form->menuBar()->findChildren<QAction*>())
        if (!action->isSeparator() && !action->menu() && action->isEnabled() &&
            !action->objectName().isEmpty())
            enabled << action->objectName();
    enabled.sort();
    EXPECT_EQ(enabled, (QStringList{"Velmora1", "mExit", "mLogin"}));
    EXPECT_EQ(form->menu.mACLSet->text(), QStringLiteral("ACL 설정"));
    EXPECT_EQ(form->menu.mRectMansger->text(), QStringLiteral("정류유니트 관리 "));

    EXPECT_FALSE(form->ComSetting->isHidden());
    EXPECT_EQ(form->ComSetting->panelCount(), 4);
    EXPECT_TRUE(form->PageControl1->isHidden());
    EXPECT_TRUE(form->Gauge->isHidden());
    EXPECT_TRUE(form->FlatPanel3->isHidden());
    EXPECT_TRUE(form->pnlConnect->isHidden());
    QStringList tabs;
    for (int i = 0; i < form->PageControl1->count(); ++i)
        tabs << form->PageControl1->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Information", "ACL ", "Log"}));
}

// What is drawn counts: an alignment that keeps AlignLeft beside AlignHCenter draws on the left.
// The TX, RX and connect lamps keep their colours, and their captions read on every one of them
// (the contrast for normal text that WCAG asks, 4.5:1): "TX" on a lit navy lamp included.
TEST_F(MainFormTest, LampCaptionsReadLitAndDark) {
    // Compares the lamp's foreground-role colour against its background-role colour, as they are
    // drawn.
    auto expectReadable = [](const QLabel& lamp, const char* state) {
        const QPalette palette = lamp.palette();
        const QColor text = palette.color(lamp.foregroundRole());
        const QColor background = palette.color(lamp.backgroundRole());
        EXPECT_GE(test::Contrast(text, background), test::ReadableContrast)
            << lamp.objectName().toStdString() << " " << state << ": " << text.name().toStdString() << " on "
            << background.name().toStdString();
    };
    for (QLabel* lamp : {form->pnl_TX, form->pnl_RX})
        EXPECT_EQ(PanelColor(*lamp), Colors::Teal) << lamp->objectName().toStdString();
    expectReadable(*form->pnl_TX, "dark");
    expectReadable(*form->pnl_RX, "dark");
    // flash() lights both lamps, so the captions are checked on navy as well as on teal.
    form->ComSignal11->flash();
    form->ComSignal12->flash();
    EXPECT_EQ(PanelColor(*form->pnl_TX), Colors::Navy);
    EXPECT_EQ(PanelColor(*form->pnl_RX), Colors::Navy);
    expectReadable(*form->pnl_TX, "lit");
    expectReadable(*form->pnl_RX, "lit");
    // The connect lamp shows gray when down and lime when connected; its caption must read on
    // both.
    for (const QColor& colour : {Colors::Gray, Colors::Lime}) {
        SetPanelColor(*form->pnlConnect, colour);
        expectReadable(*form->pnlConnect, qPrintable(colour.name()));
    }
}

TEST_F(MainFormTest, CentresTheDeviceIdAndTheEighteenRangeEdits) {
    const QList<QLineEdit*> centred = form->TabSheet3->centredEdits();
    // 19 is the device ID edit plus the 18 range edits.
    EXPECT_EQ(centred.size(), 19);
    // The masked value must equal AlignHCenter exactly, so an edit that also kept AlignLeft fails
    // here.
    for (const QLineEdit* edit : centred)
        EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter)
            << edit->objectName().toStdString();
}

TEST_F(MainFormTest, ClosingDeactivatesTheSerialPortWhetherOrNotItWasOpened) {
    // close() must release the port both when it was never opened and when it was.
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(serial->isOpen());

    serial->opened = true;
    form->show();
    EXPECT_TRUE(form->close());
    EXPECT_FALSE(serial->isOpen());
}

TEST_F(MainFormTest, SerialFramesCarryTheCrcLowByteFirst) {
    serial->opened = true;
    form->ReadPara("0001", "007F");
    form->WritePara(55, 10);
    form->SendCommand("64", 1, 6, 3);
    ASSERT_EQ(serial->written.size(), 3);
    // Unit 01, function 04, start 0001, count 007F, then CRC e0 2a with the low byte first.
    EXPECT_EQ(serial->written[0], hex("01040001007fe02a"));
    // Function 06 writes register 0x37 = 55 with value 0x000A = 10.
    EXPECT_EQ(serial->written[1], hex("01060037000ab803"));
    // Three argument bytes 01 06 03 follow 0003; the two CRC bytes bring the frame to 9 bytes.
    EXPECT_EQ(serial->written[2].left(7), hex("01640003010603"));
    EXPECT_EQ(serial->written[2].size(), 9);
    EXPECT_TRUE(RtuCrcMatches(serial->written[2]));
    EXPECT_EQ(form->state.TransactionId, 0) << "the serial link has no transaction id";
}

TEST_F(MainFormTest, ClosedSerialPortLosesTheFrameSilently) {
    // serial->opened is left false, so the frame is dropped without a write.
    form->ReadPara("0001", "007F");
    EXPECT_TRUE(serial->written.isEmpty());
}

TEST_F(MainFormTest, FirstTcpRequestCarriesTransactionIdOne) {
    useTcp(true);
    form->SendCommand("64", form->state.ConfigGroup, form->state.ReadBlockIndex, 255);
    ASSERT_EQ(tcp->written.size(), 1);
    // Header: transaction 0001, protocol 0000, length 0006 for unit plus PDU. The frames in this
    // file show an argument of 255 left out, with the count before the arguments dropping with it:
    // (1,6,3) gives 0003 010603, (1,1,255) gives 0002 0101.
    EXPECT_EQ(tcp->written[0], hex("000100000006016400020101"));
    EXPECT_EQ(form->state.TransactionId, 1);
    EXPECT_EQ(form->state.LastFunction, 0x64);
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Lime);
}

// While the connection dialog is open ConnMode is 2, which frames like TCP.
TEST_F(MainFormTest, ConnModeTwoFramesLikeTcp) {
    // serial->opened is true as well, so the empty serial list shows the choice of link comes from
    // ConnMode.
    form->state.ConnMode = ConnChoosing;
    tcp->connectedNow = true;
    serial->opened = true;
    form->ReadPara("1001", "0033");
    EXPECT_TRUE(serial->written.isEmpty());
    ASSERT_EQ(tcp->written.size(), 1);
    EXPECT_EQ(tcp->written[0], hex("000100000006010410010033"));
}

TEST_F(MainFormTest, DisconnectedTcpSendsNothingGoesGreyAndReconnectsOnce) {
    useTcp(false);
    SetPanelColor(*form->pnlConnect, Colors::Lime);
    // The first send only triggers the reconnect; the frame that caused it is not sent afterwards.
    form->ReadPara("0001", "007F");
    EXPECT_TRUE(tcp->written.isEmpty());
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Gray);
    EXPECT_EQ(tcp->connectCalls, 1);
    // The id advances only on a frame actually written, so the next frame still carries 0001.
    EXPECT_EQ(form->state.TransactionId, 0);

    form->ReadPara("0001", "007F");
    ASSERT_EQ(tcp->written.size(), 1);
    EXPECT_EQ(tcp->written[0], hex("00010000000601040001007f"));
    EXPECT_EQ(tcp->connectCalls, 1);
}

TEST_F(MainFormTest, FailedReconnectIsAbsorbedAndTriedAgainByTheNextSend) {
    useTcp(false);
    // The failure is absorbed: each send makes exactly one attempt, so two sends give two connect
    // calls and no frame.
    tcp->connectSucceeds = false;
    form->WritePara(49, 540);
    form->WritePara(49, 540);
    EXPECT_TRUE(tcp->written.isEmpty());
    EXPECT_EQ(tcp->connectCalls, 2);
    EXPECT_EQ(PanelColor(*form->pnlConnect), Colors::Gray);
}

// A timer tick that sends while the reconnect still waits must neither queue its frame nor
// start a second connect (which would abort the first).
TEST_F(MainFormTest, FrameArrivingDuringAReconnectIsDropped) {
    useTcp(false);
    // The hook runs inside the fake's connect, standing for a timer tick that sends while the
    // connect still waits.
    tcp->connectHook = [this] { form->ReadPara("0001", "007F"); };
    form->SendCommand("47", 1, 255, 255);
    EXPECT_EQ(tcp->connectCalls, 1);
    EXPECT_TRUE(tcp->written.isEmpty());

    tcp->connectHook = {};
    form->SendCommand("47", 1, 255, 255);
    ASSERT_EQ(tcp->written.size(), 1);
    // Length 0005 covers unit 01, function 47, 0001 and the single kept argument 01.
    EXPECT_EQ(tcp->written[0], hex("0001000000050147000101"));
}

TEST_F(MainFormTest, TransactionIdWrapsAfter65535Requests) {
    useTcp(true);
    // Ids 1 to 65535 go out in turn, so the last of these frames carries ffff.
    for (int i = 0; i < 65535; ++i)
        form->ReadPara("0001", "007F");
    EXPECT_EQ(tcp->written.last().left(2), hex("ffff"));
    form->ReadPara("0001", "007F");
    EXPECT_EQ(tcp->written.last().left(2), hex("0000"));
    EXPECT_EQ(form->state.TransactionId, 0);
    form->ReadPara("0001", "007F");
    EXPECT_EQ(tcp->written.last().left(2), hex("0001"));
}

// A peer that sends more than one reply's worth between two looks (a flood, or a stream of
// bytes nobody asked for): Timer7 reads one reply's worth and drops the rest, saying so, so that
// the next reply is not queued behind it.
TEST_F(MainFormTest, TcpInputBeyondOneReplyIsDiscardedWithATrace) {
    useTcp(true);
    QByteArrayList trace;
    SetTraceSink([&trace](const QByteArray& line) { trace << line; });
    form->ReadPara("0001", "007F");
    // 1 << 20 = 1048576 bytes, far more than one reply.
    tcp->incoming = QByteArray(1 << 20, char(0xaa));
    form->Timer7Timer();
    SetTraceSink({});
    // Exactly one read is made, and it asks for the read budget.
    EXPECT_EQ(tcp->reads, QList<qint64>{form->tcpAssembler.readBudget()});
    EXPECT_EQ(form->tcpAssembler.readBudget(), TcpReplyAssembler::HeaderBytes + OwnReplyLimit);
    EXPECT_TRUE(tcp->incoming.isEmpty());
    // The traced count is 1048576 minus the budget, the bytes thrown away unread.
    const QByteArray dropped = QByteArray::number((1 << 20) - form->tcpAssembler.readBudget());
    EXPECT_TRUE(trace.contains("TCP input: " + dropped + " bytes beyond one reply discarded"))
        << trace.join('\n').toStdString();
}

// A status reply whose length field claims 65535 bytes: the poll it answered is lost, the next
// poll's reply is decoded as usual.
TEST_F(MainFormTest, OneReplyWithLength65535CostsOnePoll) {
    useTcp(true);
    form->state.RectMode = rect_mode::Poll;
    form->state.ReadBlockIndex = 0;
    form->state.SendNow = 1;
    const QByteArray block0 = hex("0104fe") + QByteArray(254, char(0));
    // Ticks Timer1 until one poll goes out (at most three ticks), then answers it with the current
    // transaction id, the given protocol and length fields and block 0.
    auto pollAndAnswer = [&](const QByteArray& header) {
        const int sentBefore = int(tcp->written.size());
        for (int tick = 0; tick < 3 && tcp->written.size() == sentBefore; ++tick)
            tickTimer1();
        EXPECT_EQ(tcp->written.size(), sentBefore + 1);
        tcp->incoming = IntToBytes(form->state.TransactionId) + header + block0;
        form->Timer7Timer();
    };
    // Length field 0xFFFF = 65535 covers far more than the 257 bytes that follow, so this reply is
    // never decoded.
    pollAndAnswer(hex("0000ffff"));
    EXPECT_EQ(form->state.ReadBlockIndex, 0) << "nothing decoded";
    // 0x0101 = 257 = unit + function + byte count + 254 register bytes; decoding moves
    // ReadBlockIndex from 0 to 1.
    pollAndAnswer(hex("00000101"));
    EXPECT_EQ(form->state.ReadBlockIndex, 1) << "block 0 decoded at the next poll";
}

// Bytes outside a reply's frame are never decoded. On TCP a block 0 poll answered by a header whose
// length field ends the frame after the byte count, with the 254 register bytes (AC voltage 999 V)
// after it in the same segment; on the serial link an acknowledgement one byte short, whose CRC
// would stand in for its result byte (here 01, "success").
TEST_F(MainFormTest, BytesOutsideAFrameAreNeverDecoded) {
    test::RecordingNotifier boxes;
    useTcp(true);
    form->state.RectMode = rect_mode::Poll;
    form->state.ReadBlockIndex = 0;
    form->ReadPara("0001", "007F");
    QByteArray registers(254, '\0');
    // Register n sits at byte 2*(n-1), so register 7 is bytes 12 and 13; 0x03E7 = 999.
    registers[12] = char(0x03); // register 7, AC voltage: 999
    registers[13] = char(0xe7);
    // Length 0003 covers only 01 04 fe, so the 254 register bytes lie outside the frame.
    tcp->incoming = IntToBytes(form->state.TransactionId) + hex("00000003") + hex("0104fe") + registers;
    form->Timer7Timer();
    EXPECT_EQ(form->state.InputRegs[7], 0);
    EXPECT_EQ(form->state.ReadBlockIndex, 0) << "asked again";

    form->state.ConnMode = ConnSerial;
    form->state.SerialActive = 1;
    serial->opened = true;
    const QByteArray sentRecord = hex("0164000d010203000000180b050700002a");
    form->state.SentFrameCopy = sentRecord;
    const QByteArray shortAck = hex("01640002c10201") + char(0x93);
    ASSERT_TRUE(RtuCrcMatches(shortAck));
    // The CRC matches, yet no box appears and the copy of the sent record stays as it was.
    form->ComPort11AfterRead(shortAck);
    EXPECT_TRUE(boxes.boxes().isEmpty());
    EXPECT_EQ(form->state.SentFrameCopy, sentRecord);
}

// A peer that delivers one more frame after an answer (a gateway or a radio link that repeats
// frames, a confused device), on TCP with the same transaction id: the answer is taken, and
// nothing after it until the next request goes out, whatever its shape. Each block is decoded
// from its own answer only, and the next poll asks the block that is due.
TEST_F(MainFormTest, AFrameAfterTheAnswerIsNeverDecoded) {
    test::RecordingNotifier boxes;
    QByteArrayList traces;
    SetTraceSink([&traces](const QByteArray& line) { traces << line; });
    // Each register is IntToBytes(value), repeated count times.
    const auto registers = [](int count, int value) { return IntToBytes(value).repeated(count); };
    const QByteArray block0 = hex("0104fe") + registers(127, 220);
    const QByteArray block1 = hex("010466") + registers(51, 2);
    // The foreign frames: block 0's shape with 999 everywhere, block 1's with 0xE703 (the address
    // 3.231.3.231, the device ID E703E703E7).
    const QByteArray foreign0 = hex("0104fe") + registers(127, 999);
    const QByteArray foreign1 = hex("010466") + registers(51, 0xE703);
    // Runs once on serial, then on TCP; the reset at the end of the loop body clears the registers
    // so round 0 on TCP again starts from 0.
    for (const bool tcpLink : {false, true}) {
        SCOPED_TRACE(tcpLink ? "TCP" : "serial");
        if (tcpLink) {
            useTcp(true);
        } else {
            serial->opened = true;
            form->state.SerialActive = 1;
        }
        form->state.RectMode = rect_mode::Poll;
        form->state.ReadBlockIndex = 1;
        form->state.SendNow = 1;
        const auto nextPoll = [&] {
            QList<QByteArray>& written = tcpLink ? tcp->written : serial->written;
            written.clear();
            // Ticks Timer1 up to 60 times until a frame goes out.
            for (int tick = 0; tick < 60 && written.isEmpty(); ++tick)
                tickTimer1();
            // Returns unit plus PDU: TCP drops the 6-byte header of id, protocol and length;
            // serial drops the 2 CRC bytes.
            return written.isEmpty() ? QByteArray() : tcpLink ? written[0].mid(6) : written[0].chopped(2);
        };
        const auto arrive = [&](const QByteArray& pdu) {
            if (tcpLink) {
                // Uses the current transaction id, so only the timing tells the foreign frame
                // apart from a real answer.
                tcp->incoming = TcpFrame(quint16(form->state.TransactionId), pdu);
                form->Timer7Timer();
            } else {
                form->ComPort11AfterRead(RtuFrame(pdu));
            }
        };

        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(nextPoll(), hex("010410010033")) << "block 1 is due";
            arrive(block1);
            arrive(foreign0);
            // Round 0 shows 0 because foreign0 was not decoded; round 1 shows the 220 that round
            // 0's block 0 left.
            EXPECT_EQ(form->state.InputRegs[7], round == 0 ? 0 : 220);
            EXPECT_EQ(nextPoll(), hex("01040001007f")) << "block 0 is due";
            arrive(block0);
            arrive(foreign1);
            // A second copy of the answer also comes after the answer and must be ignored like a
            // foreign frame.
            arrive(block0);
            EXPECT_EQ(form->state.InputRegs[7], 220);
            EXPECT_EQ(form->state.NetRegs[1], 2);
            EXPECT_EQ(form->TabSheet1->Label_AC3R->text(), QStringLiteral("AC전압 : 220 V"));
        }

        // A refused record, its acknowledgement delivered twice: one box.
        form->SendRecordFrame(hex("0147002c02") + QByteArray(43, char(1)));
        arrive(hex("01470002") + hex("0202"));
        arrive(hex("01470002") + hex("0202"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral(" Setting Fail!!")});
        boxes.clear();
        form->state.SentFrameCopy.clear();
        form->state.ConnMode = ConnSerial;
        form->state.InputRegs = {};
        form->state.NetRegs = {};
    }
    SetTraceSink({});
    // Per link: foreign0, foreign1 and the repeated block 0 in each of two rounds make 6, plus the
    // repeated acknowledgement makes 7; two links make 14.
    EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                            [](const QByteArray& line) { return line.contains("came when no request waited"); }),
              2 * 7);
}

TEST_F(MainFormTest, BlockCommandDropsAReplyBeingAssembled) {
    serial->opened = true;
    // Half an assembled reply is left behind: FrameReady 1, RxState 3.
    form->state.FrameReady = 1;
    form->state.RxState = 3;
    form->SendBlockCommand(1, 0x41, 1, 2, 300);
    EXPECT_EQ(form->state.FrameReady, 0);
    EXPECT_EQ(form->state.RxState, 0);
    ASSERT_EQ(serial->written.size(), 1);
    // The last argument, 300, goes out as 01 2c.
    EXPECT_EQ(serial->written[0].left(8), hex("014100040102012c"));
}

// No fake links here; the destructor frees whatever forms a test created.
class StartupFormsTest : public ::testing::Test {
protected:
    ~StartupFormsTest() override { DestroyForms(); }
};

TEST_F(StartupFormsTest, ProgramBlockCreatesTheFormsInOrderAllHiddenButTheMainWindow) {
    CreateStartupForms();
    QStringList names;
    QStringList classes;
    // KeptForms lists the forms in creation order; each must be hidden straight after creation.
    for (QWidget* form : KeptForms()) {
        names << form->objectName();
        // The class name is taken after the last "::", dropping the namespace.
        classes << QString::fromLatin1(form->metaObject()->className()).section(QStringLiteral("::"), -1);
        EXPECT_TRUE(form->isHidden()) << form->objectName().toStdString();
    }
    EXPECT_EQ(names, (QStringList{"Main_Form",         "frmSetting",   "frmSetTime",      "frmInitial",
                                  "frmHistory",        "frmControl",   "frmAlarmDefine",  "frmHistList",
                                  "frmPoint_Setting",  "frmDefine",    "Form1",           "frmMsg",
                                  "frmRecControl",     "OutMessage",   "frmRect",         "frmEventHistory",
                                  "Cell_Form",         "frmSiteSet",   "Factory_Initial", "frmAC_Count",
                                  "frmBatt_Count",     "frmAlarmTest", "frmACLSetting",   "frmTCP_Set",
                                  "frmTCP_Alarm_Point"}));
    EXPECT_EQ(classes.first(), QStringLiteral("TMain_Form"));
    EXPECT_EQ(classes[10], QStringLiteral("TForm1"));
    EXPECT_EQ(classes.last(), QStringLiteral("TfrmTCP_Alarm_Point"));
    EXPECT_EQ(Forms().frmAlarmDefine->windowTitle(), QStringLiteral("알람 설정 "));
    // These two dialogs are not created at startup; their variables stay null until an opener
    // makes them.
    EXPECT_TRUE(Forms().frmComPort.isNull());
    EXPECT_TRUE(Forms().frmIPSetting.isNull());
}

// Handlers that reach a dialog through its variable act on the instance opened last; the
// instance it replaced is freed, so a variable never keeps more than one.
TEST_F(StartupFormsTest, AnOpenerReplacesTheVariableAndFreesTheEarlierInstance) {
    CreateStartupForms();
    QPointer<TfrmAlarmDefine> startup = Forms().frmAlarmDefine;
    // CreateForm puts a new instance into the variable; the startup instance it replaced is
    // released.
    QPointer<TfrmAlarmDefine> first = CreateForm(Forms().frmAlarmDefine, *Forms().Main_Form);
    const auto* second = CreateForm(Forms().frmAlarmDefine, *Forms().Main_Form);
    EXPECT_NE(first.data(), second);
    EXPECT_EQ(Forms().frmAlarmDefine.data(), second);
    // The replaced instances are freed by deferred delete, so posted deletes must run before the
    // QPointers read null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(startup.isNull());
    EXPECT_TRUE(first.isNull());
    // Replacing an instance leaves the count of kept forms at 25.
    EXPECT_EQ(KeptForms().size(), 25);
    DestroyForms();
    EXPECT_TRUE(Forms().Main_Form.isNull());
}

} // namespace
} // namespace qvn
