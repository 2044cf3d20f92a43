// The main window against the simulator over a real pseudo-terminal and a real loopback socket:
// connect sequence, polling, lost and damaged replies, a write batch. The scheduler is driven
// tick by tick; the links, the simulator and Timer7's TCP input are real.
#include "console/core/ModbusFrame.h"
#include "console/forms/dialogs/ACL_Set.h"
#include "console/forms/dialogs/IP_Set.h"
#include "console/forms/dialogs/SetTime.h"
#include "console/forms/main/Main.h"
#include "shared/platform/Clock.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Timers.h"
#include "tests/support/ManualLinkClock.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/RecordingNotifier.h"
#include "tests/support/SimProcess.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace qvn {
namespace {

using test::FreePort;
using test::SimProcess;

enum class Link { Serial, Tcp };

constexpr int ReplyWaitMs = 3000;
// How long a due turn waits for its reply before the next tick; a lost reply costs this once.
constexpr int TurnWaitMs = 500;

void PrintTo(Link link, std::ostream* os) {
    *os << (link == Link::Serial ? "Serial" : "Tcp");
}

class ConsoleEndToEnd : public ::testing::TestWithParam<Link> {
protected:
    ConsoleEndToEnd() {
        SetTraceSink([this](const QByteArray& line) {
            if (line.startsWith("RectMode >> "))
                ++dueTurns;
        });
    }
    ~ConsoleEndToEnd() override { SetTraceSink({}); }

    // Starts the simulator on this test's own link and connects the window to it.
    void connect(int host, const QStringList& faults = {}) {
        const QString log = dir.filePath(QStringLiteral("traffic.log"));
        logPath = log;
        form.state.LoggedIn = 1; // the operator the dialogs write for
        if (GetParam() == Link::Serial) {
            const QString path = dir.filePath(QStringLiteral("ttyE2E%1").arg(host));
            ASSERT_TRUE(sim.start(QStringList{"--rtu", path, "--log", log} + faults, 1));
            ASSERT_TRUE(form.ComPort11->setDeviceName(path));
            ASSERT_TRUE(form.ComPort11->open());
            form.state.ConnMode = ConnSerial;
            form.state.SerialActive = 1;
        } else {
            const QHostAddress address(QStringLiteral("127.0.0.%1").arg(host));
            const quint16 port = FreePort(address);
            ASSERT_NE(port, 0);
            ASSERT_TRUE(
                sim.start(QStringList{"--tcp", QStringLiteral("%1:%2").arg(address.toString()).arg(port),
                                      "--log", log} +
                              faults,
                          1));
            form.IdTCPClient1->setHost(address.toString());
            form.IdTCPClient1->setPort(port);
            form.state.ConnMode = ConnTcp;
            ASSERT_TRUE(form.IdTCPClient1->connectToHost());
        }
    }

    // What a reply moves: the request state of the scheduler.
    auto progress() const {
        const MainState& s = form.state;
        return std::make_tuple(s.RectMode, s.ReadBlockIndex, s.ConfigRecordNo, s.RegWriteQueue.count);
    }

    // One Timer1 tick, its interval after the one before: the waits on the link count the ticks'
    // time, not the real time the test takes between them.
    void timer1Tick() {
        linkClock.advance(form.Timer1->interval());
        form.Timer1Timer();
    }

    // One scheduler tick; after a due turn, waits a little for its reply to move the request
    // state (true when it did).
    bool tick() {
        const int turnsBefore = dueTurns;
        const auto before = progress();
        timer1Tick();
        if (dueTurns == turnsBefore || form.state.RectMode >= rect_mode::DialogOwnsLink)
            return true;
        return QTest::qWaitFor([&] { return progress() != before; }, TurnWaitMs);
    }

    bool tickUntil(const std::function<bool()>& done, int maxTicks = 100) {
        for (int i = 0; i < maxTicks && !done(); ++i)
            tick();
        return done();
    }

    // Whether frame (hex, as logged) carries pdu on this test's link.
    bool carries(const QString& frame, const QByteArray& pdu) const {
        if (GetParam() == Link::Serial)
            return frame == QString::fromLatin1(RtuFrame(pdu).toHex());
        return frame.mid(4, 4) == QStringLiteral("0000") && frame.mid(12) == QString::fromLatin1(pdu.toHex());
    }

    // The requests the simulator received, as hex, in order.
    QStringList requests() const {
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList frames;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.contains(" < "))
                frames << QString::fromLatin1(line.mid(line.indexOf(" < ") + 3).replace(" ", "")).toLower();
        return frames;
    }

    QString framed(const QByteArray& pdu, int transactionId) const {
        const QByteArray frame =
            GetParam() == Link::Serial ? RtuFrame(pdu) : TcpFrame(quint16(transactionId), pdu);
        return QString::fromLatin1(frame.toHex());
    }

    QStringList connectSequence() const {
        QStringList frames{framed(CommandPdu(0x64, 1, 1, AbsentByte), 1)};
        for (int n = 1; n <= 5; ++n)
            frames << framed(CommandPdu(0x64, 1, 6, n), 1 + n);
        frames << framed(CommandPdu(0x47, 1, AbsentByte, AbsentByte), 7);
        return frames;
    }

    QTemporaryDir dir;
    QString logPath;
    SimProcess sim;
    test::RecordingNotifier boxes;
    test::ManualLinkClock linkClock;
    TMain_Form form;
    int dueTurns = 0;
};

TEST_P(ConsoleEndToEnd, ConnectSequenceThenAlternatingPolls) {
    connect(GetParam() == Link::Serial ? 121 : 122);
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }));
    EXPECT_EQ(form.state.ControllerInfo[0], 22);
    EXPECT_EQ(form.state.DryContacts.table[4][2], 6) << "name length of contact 5";
    EXPECT_EQ(form.state.IPSetTexts.IpText, QByteArray("192.168.30.70"));
    EXPECT_EQ(form.state.ReadBlockIndex, 0);

    int polls = 0;
    ASSERT_TRUE(tickUntil([&] {
        polls += form.state.InputRegs[7] == 220 && form.state.NetRegs[1] == 2 ? 1 : 0;
        return polls > 0 && form.state.ReadBlockIndex == 0;
    }));
    ASSERT_TRUE(tickUntil([&] { return form.state.ReadBlockIndex == 1; }));

    QStringList expected = connectSequence();
    expected << framed(ReadInputPdu(1, 127), 8) << framed(ReadInputPdu(0x1001, 0x33), 9)
             << framed(ReadInputPdu(1, 127), 10);
    EXPECT_EQ(requests(), expected);
    EXPECT_EQ(form.state.InputRegs[49], 540);
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// No reply: the same request goes out again, on the serial link on the third tick after it, on
// TCP once its reply can no longer come (a second of ticks later).
TEST_P(ConsoleEndToEnd, DroppedReplyIsAskedAgain) {
    connect(GetParam() == Link::Serial ? 123 : 124, {"--drop", "1"});
    timer1Tick();
    ASSERT_EQ(dueTurns, 1);
    EXPECT_FALSE(QTest::qWaitFor([&] { return form.state.RectMode != rect_mode::ControllerInfo; }, 200));
    // A second: the wait of any read but a poll.
    const int quietTicks = (1000 + form.Timer1->interval() - 1) / form.Timer1->interval() - 1;
    for (int i = 0; i < quietTicks; ++i)
        timer1Tick();
    EXPECT_EQ(dueTurns, 1);
    EXPECT_TRUE(tick());
    EXPECT_EQ(dueTurns, 2);
    EXPECT_EQ(form.state.RectMode, rect_mode::DryContacts);
    const QString request = framed(CommandPdu(0x64, 1, 1, AbsentByte), 1);
    EXPECT_EQ(requests().mid(0, 1), QStringList{request});
    ASSERT_EQ(requests().size(), 2);
    if (GetParam() == Link::Tcp) // the second send carries the next transaction id
        EXPECT_EQ(requests()[1], framed(CommandPdu(0x64, 1, 1, AbsentByte), 2));
    else
        EXPECT_EQ(requests()[1], request);
}

// Replies that arrive in several pieces are assembled; on the serial link a reply with a bad CRC
// is dropped without a word and the request asked again.
TEST_P(ConsoleEndToEnd, SplitAndDamagedRepliesAreHandled) {
    QStringList faults{"--split", "3"};
    if (GetParam() == Link::Serial)
        faults << "--corrupt-crc";
    connect(GetParam() == Link::Serial ? 125 : 126, faults);
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }, 60));
    ASSERT_TRUE(tickUntil([&] { return form.state.InputRegs[7] == 220; }, 10));
    const int sent = int(requests().size());
    EXPECT_EQ(sent, GetParam() == Link::Serial ? 9 : 8) << "one repeat for the damaged reply";
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A batch of three pairs goes out last-queued first, one per echo; the success box follows the
// last echo, and the registers read back changed.
TEST_P(ConsoleEndToEnd, WriteBatchOfThreePairs) {
    connect(GetParam() == Link::Serial ? 127 : 128);
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }));
    if (GetParam() == Link::Serial)
        form.state.RectMode = rect_mode::DialogOwnsLink; // the dialog's opener on the serial link

    form.state.RegWriteQueue.begin();
    form.QueueWrite(49, 541);
    form.QueueWrite(50, 561);
    form.QueueWrite(51, 21);
    const int before = int(requests().size());
    ASSERT_TRUE(form.StartWrites());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, ReplyWaitMs));
    EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
    const QStringList writes = requests().mid(before);
    ASSERT_EQ(writes.size(), 3);
    EXPECT_TRUE(carries(writes[0], WriteSinglePdu(51, 21))) << writes[0].toStdString();
    EXPECT_TRUE(carries(writes[1], WriteSinglePdu(50, 561))) << writes[1].toStdString();
    EXPECT_TRUE(carries(writes[2], WriteSinglePdu(49, 541))) << writes[2].toStdString();
    EXPECT_EQ(form.state.RectMode, GetParam() == Link::Serial ? rect_mode::DialogOwnsLink : rect_mode::Poll);

    form.state.RectMode = rect_mode::Poll; // the dialog was left
    form.state.SendNow = 1;
    ASSERT_TRUE(tickUntil([&] { return form.state.InputRegs[51] == 21; }, 20));
    EXPECT_EQ(form.state.InputRegs[49], 541);
    EXPECT_EQ(form.state.InputRegs[50], 561);
}

// The date and time dialog sets the controller's clock; the next polls show it running on.
TEST_P(ConsoleEndToEnd, DateAndTimeDialogSetsTheControllersClock) {
    connect(GetParam() == Link::Serial ? 129 : 131);
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }));
    {
        ScopedClock pcClock(QDateTime(QDate(2024, 6, 16), QTime(9, 5, 0)));
        TfrmSetTime dialog(form);
        dialog.show();
        if (GetParam() == Link::Serial)
            form.state.RectMode = rect_mode::DialogOwnsLink;
        dialog.bbtOKClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, ReplyWaitMs));
        EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
        dialog.close();
    }
    form.state.ReadBlockIndex = 0;
    ASSERT_TRUE(tickUntil([&] { return form.state.InputRegs[1] == 2024; }, 20));
    EXPECT_EQ(form.state.InputRegs[2], 6);
    EXPECT_EQ(form.state.InputRegs[3], 16);
    EXPECT_EQ(form.state.InputRegs[4], 9);
}

// A new IP address and a new ACL range, each written by its dialog, are what the controller
// reports after a reconnect and its connect sequence.
TEST_P(ConsoleEndToEnd, IpAndAclSettingsAreReadBackAfterReconnecting) {
    connect(GetParam() == Link::Serial ? 171 : 172);
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }));
    ASSERT_TRUE(tickUntil([&] { return !form.state.AclRangeTexts[0].isEmpty(); }, 20));
    const auto setText = [](QWidget& dialog, const QString& name, const QString& text) {
        QLineEdit* edit = dialog.findChild<QLineEdit*>(name);
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setText(text);
    };
    const auto writeWith = [&](QDialog& dialog, const char* box, const std::function<void()>& ok) {
        if (GetParam() == Link::Serial)
            form.state.RectMode = rect_mode::DialogOwnsLink; // as the opener leaves it
        dialog.show();
        dialog.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
        ok();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, ReplyWaitMs));
        EXPECT_EQ(boxes.texts(), QStringList{" Setting Sucess!!"});
        boxes.clear();
        dialog.close();
        DisableTimer(*form.Timer1); // the test drives the scheduler itself
    };
    {
        TfrmIPSetting dialog(form);
        const QStringList octets{"192", "168", "30", "99"};
        for (int i = 0; i < 4; ++i)
            setText(dialog, QStringLiteral("edtIP%1").arg(i + 1), octets[i]);
        writeWith(dialog, "cbIP_SET_EN", [&] { dialog.bbtnOKClick(); });
    }
    {
        TfrmACLSetting dialog(form);
        const QStringList start{"10", "1", "2", "3"};
        const QStringList end{"10", "1", "2", "200"};
        for (int i = 0; i < 4; ++i) {
            setText(dialog, QStringLiteral("edtACL2_Start_IP%1").arg(i + 1), start[i]);
            setText(dialog, QStringLiteral("edtACL2_End_IP%1").arg(i + 1), end[i]);
        }
        writeWith(dialog, "cbACL2_SET_EN", [&] { dialog.bbtnOKClick(); });
    }

    // Forget what was written, reconnect and read everything again.
    form.state.IPSetTexts = {};
    form.state.AclRangeTexts = {};
    if (GetParam() == Link::Tcp) {
        form.IdTCPClient1->disconnectFromHost();
        ASSERT_TRUE(form.IdTCPClient1->connectToHost());
    }
    form.state.RectMode = rect_mode::ControllerInfo;
    form.state.ReadBlockIndex = 1;
    form.state.ConfigRecordNo = 0;
    form.state.SendNow = 1;
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }));
    EXPECT_EQ(form.state.IPSetTexts.IpText, QByteArray("192.168.30.99"));
    ASSERT_TRUE(tickUntil([&] { return !form.state.AclRangeTexts[1].isEmpty(); }, 20));
    EXPECT_EQ(form.state.AclRangeTexts[1], QStringLiteral("10.1.2.3"));
    EXPECT_EQ(form.state.AclRangeTexts[6], QStringLiteral("10.1.2.200"));
    EXPECT_EQ(form.state.AclRangeTexts[0], QStringLiteral("192.168.30.1")) << "range 1 as it was";
    EXPECT_TRUE(boxes.boxes().isEmpty());
}

// A write the controller refuses shows the failure box; the controller keeps its address.
TEST_P(ConsoleEndToEnd, RefusedIpWriteShowsTheFailureAndChangesNothing) {
    connect(GetParam() == Link::Serial ? 173 : 174);
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }));
    sim.sendControl(QStringLiteral("refuse-ip 1"));
    QString answer;
    ASSERT_TRUE(sim.nextOutputLine(&answer));
    ASSERT_EQ(answer, QStringLiteral("ok"));
    if (GetParam() == Link::Serial)
        form.state.RectMode = rect_mode::DialogOwnsLink;
    {
        TfrmIPSetting dialog(form);
        dialog.show();
        dialog.findChild<QCheckBox*>(QStringLiteral("cbIP_SET_EN"))->setChecked(true);
        dialog.findChild<QLineEdit*>(QStringLiteral("edtIP4"))->setText(QStringLiteral("99"));
        dialog.bbtnOKClick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !boxes.boxes().isEmpty(); }, ReplyWaitMs));
        EXPECT_EQ(boxes.texts(), QStringList{" Setting Fail!!"});
        EXPECT_EQ(form.state.IPSetTexts.IpText, QByteArray("192.168.30.70"));
        dialog.close();
        DisableTimer(*form.Timer1);
    }
    form.state.IPSetTexts = {};
    form.state.RectMode = rect_mode::NetworkSettings;
    form.state.SendNow = 1;
    ASSERT_TRUE(tickUntil([&] { return form.state.RectMode == rect_mode::Poll; }));
    EXPECT_EQ(form.state.IPSetTexts.IpText, QByteArray("192.168.30.70"));
}

INSTANTIATE_TEST_SUITE_P(Links, ConsoleEndToEnd, ::testing::Values(Link::Serial, Link::Tcp),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return info.param == Link::Serial ? std::string("Serial") : std::string("Tcp");
                         });

} // namespace
} // namespace qvn
