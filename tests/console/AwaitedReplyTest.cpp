// One reply per request: which replies answer a request, and that only the first one is taken.
#include "console/core/AwaitedReply.h"
#include "console/core/ModbusFrame.h"
#include "shared/platform/ConsoleTrace.h"
#include "tests/support/ManualLinkClock.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace qvn {
namespace {

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

struct AnswerCase {
    const char* what;
    const char* request; // from the unit address on
    int function;        // of the reply
    const char* reply;   // the reply's data after its function code
    bool answers;
};

TEST(AwaitedReply, WhichRepliesAnswerARequest) {
    const AnswerCase cases[] = {
        {"block 0 read, its 254 bytes", "01040001007f", FC_READ_INPUT, "fe0000", true},
        {"block 0 read, block 1's 102 bytes", "01040001007f", FC_READ_INPUT, "660000", false},
        {"block 1 read, its 102 bytes", "010410010033", FC_READ_INPUT, "660000", true},
        {"block 1 read, block 0's 254 bytes", "010410010033", FC_READ_INPUT, "fe0000", false},
        {"read, no byte count", "010410010033", FC_READ_INPUT, "", false},
        {"write, its echo", "010600310221", FC_WRITE_SINGLE, "00310221", true},
        {"write, another register's echo", "010600310221", FC_WRITE_SINGLE, "00320221", false},
        {"write, its register with another value", "010600310221", FC_WRITE_SINGLE, "00310220", false},
        {"write, a short echo", "010600310221", FC_WRITE_SINGLE, "00", false},
        {"read, an echo", "01040001007f", FC_WRITE_SINGLE, "00310221", false},
        {"write, a block", "010600310221", FC_READ_INPUT, "fe0000", false},
        {"read, its exception", "01040001007f", 0x84, "02", true},
        {"read, another function's exception", "01040001007f", 0xc1, "02", false},
        {"controller information, its record", "016400020101", FC_CONFIG, "000f0101aa", true},
        {"controller information, a dry-contact record", "016400020101", FC_CONFIG, "000f0106aa", false},
        {"controller information, another group", "016400020101", FC_CONFIG, "000f0201aa", true},
        {"dry contact 3, its record", "01640003010603", FC_CONFIG, "00200106", true},
        {"dry-contact write, its acknowledgement", "0164000501070341", FC_CONFIG, "0004010703", true},
        {"controller information write, its acknowledgement", "0164000d0102", FC_CONFIG, "00030102", true},
        {"network settings, their record", "0147000101", FC_NETWORK, "002c01c0", true},
        {"network settings, a write's acknowledgement", "0147000101", FC_NETWORK, "000202", false},
        {"network settings, another function", "0147000101", FC_CONFIG, "002c01", false},
        {"rectifier table, its reply", "0144000101", FC_RECT, "001901", true},
        {"history count, its reply", "014100020101", FC_LOG, "00040101012c", true},
        {"history count, another history's", "014100020101", FC_LOG, "00040201012c", false},
        {"history count, a record", "014100020101", FC_LOG, "001c0102", false},
        {"history record, a record", "01410004010200ff", FC_LOG, "001c0102", true},
        {"history clear, its acknowledgement", "014100020303", FC_LOG, "0003030301", true},
        {"history clear, a count", "014100020303", FC_LOG, "0004030100", false},
        {"own function, a reply too short for its selectors", "014100020101", FC_LOG, "0004", false},
        {"nothing asked", "", FC_READ_INPUT, "fe", false},
    };
    for (const AnswerCase& c : cases)
        EXPECT_EQ(ReplyAnswers(hex(c.request), c.function, hex(c.reply)), c.answers) << c.what;
}

// The first reply that answers ends the wait; anything after it, until the next request goes
// out, is dropped with a trace.
TEST(AwaitedReply, OnlyTheFirstAnswerIsTaken) {
    QStringList traces;
    SetTraceSink([&](const QByteArray& line) { traces << QString::fromLatin1(line); });
    AwaitedReply awaited;
    EXPECT_FALSE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("66"))) << "before any request";

    RequestSent(awaited, hex("010410010033"));
    EXPECT_FALSE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("fe"))) << "not an answer";
    EXPECT_TRUE(awaited.waiting) << "a reply that does not answer leaves the request waiting";
    EXPECT_TRUE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("66")));
    EXPECT_FALSE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("66"))) << "a second copy";
    EXPECT_FALSE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("fe"))) << "another block's shape";

    RequestSent(awaited, hex("01040001007f"));
    EXPECT_TRUE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("fe"))) << "the next request's answer";

    // A late answer recognised by what it carries: the request still waits for its own.
    RequestSent(awaited, hex("01410004010200fe"));
    EXPECT_TRUE(TakeAwaitedReply(awaited, FC_LOG, hex("001c0102")));
    KeepAwaiting(awaited);
    EXPECT_TRUE(TakeAwaitedReply(awaited, FC_LOG, hex("001c0102")));

    RequestSent(awaited, hex("01040001007f"));
    StopAwaiting(awaited);
    EXPECT_FALSE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("fe"))) << "the link was connected anew";
    SetTraceSink({});

    EXPECT_EQ(traces.filter(QStringLiteral("when no request waited for one")).size(), 4);
    EXPECT_EQ(traces.filter(QStringLiteral("does not answer the request waiting, 010410010033")).size(), 1);
}

// A TCP link whose answers come later than a read's wait: the read is asked again, and the answer
// to its earlier asking is its answer, which teaches the wait what the link really takes. Any
// other answer after it is a copy; a later request is answered by its own askings alone.
TEST(AwaitedReply, OnTcpAnAnswerToAnEarlierAskingOfTheReadIsItsAnswer) {
    test::ManualLinkClock clock;
    AwaitedReply awaited;
    const QByteArray block0 = hex("01040001007f");
    const auto ask = [&](const QByteArray& pdu, int transactionId) {
        RequestSent(awaited, pdu);
        SentWithTransaction(awaited, transactionId);
        awaited.timer.start(awaited.pace, 900);
    };
    const auto runOut = [&] {
        clock.advance(awaited.timer.setMs());
        ASSERT_TRUE(awaited.timer.runsOut(awaited.pace));
    };

    ask(block0, 11);
    runOut();
    ask(block0, 12);
    EXPECT_TRUE(AskedWithTransaction(awaited, 11)) << "the same read, asked again";
    EXPECT_TRUE(AskedWithTransaction(awaited, 12));
    clock.advance(2100); // 3 s after the first asking
    EXPECT_TRUE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("fe"), 11));
    EXPECT_EQ(awaited.pace.linkMs(), MaxReplyWaitMs) << "twice the 3 s it took, at most the bound";
    EXPECT_FALSE(TakeAwaitedReply(awaited, FC_READ_INPUT, hex("fe"), 12)) << "the other asking's answer";

    // Asked anew once answered, or another request: the earlier askings answer nothing.
    ask(block0, 13);
    EXPECT_FALSE(AskedWithTransaction(awaited, 11));
    EXPECT_FALSE(AskedWithTransaction(awaited, 12));
    runOut();
    ask(hex("010410010033"), 14);
    EXPECT_FALSE(AskedWithTransaction(awaited, 13)) << "another read";

    // A write is answered by its own echo only, and never asked again: a second write of the same
    // register and value is a request of its own.
    const QByteArray write = hex("010600370014");
    ask(write, 15);
    runOut();
    ask(write, 16);
    EXPECT_FALSE(AskedWithTransaction(awaited, 15));

    // Only the latest askings are kept for a read that goes unanswered for long.
    for (int transactionId = 20; transactionId < 20 + 2 * MostAskingsKept; ++transactionId) {
        ask(block0, transactionId);
        runOut();
    }
    EXPECT_EQ(awaited.askings.size(), MostAskingsKept);
    EXPECT_TRUE(AskedWithTransaction(awaited, 20 + 2 * MostAskingsKept - 1));
    EXPECT_FALSE(AskedWithTransaction(awaited, 20 + MostAskingsKept - 1));
}

} // namespace
} // namespace qvn
