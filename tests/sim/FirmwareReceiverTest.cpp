// The simulator's firmware update: replies step by step, the image it keeps, and the update's
// faults and control commands.
#include "Hex.h"

#include "tools/controller-sim/FirmwareUpdateSide.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace sim::test {
namespace {

// Request frame: the fixed 8-byte header, then op and word as big-endian 16-bit values, then any
// block data.
QByteArray Frame(int op, int word, const QByteArray& data = {}) {
    QByteArray frame = Hex("12 12 34 34 00 40 10 10");
    frame.append(char(op >> 8)).append(char(op)).append(char(word >> 8)).append(char(word));
    return frame + data;
}

// Reply frame: a different fixed header, then result and value, both big-endian. Here 0 means
// accepted, 1 busy and 2 refused.
QByteArray Reply(int result, int value) {
    QByteArray reply = Hex("12 12 34 34 00 40 18 10");
    reply.append(char(result >> 8)).append(char(result)).append(char(value >> 8)).append(char(value));
    return reply;
}

// Counting bytes first, first+1, ... so blocks with different starting bytes differ in content.
QByteArray Bytes(int length, char first) {
    QByteArray bytes(length, '\0');
    for (int i = 0; i < length; ++i)
        bytes[i] = char(first + i);
    return bytes;
}

// Trace: op 0 starts, op 1 frames carry blocks echoed by number, and op 2 finishes, echoed as 2.
// The final word keeps 1 byte of the last 4-byte block, so the three zero pad bytes are dropped
// and 401 bytes remain.
TEST(FirmwareReceiver, KeepsTheImageOfAWholeUpdate) {
    // 401 bytes: two full blocks and one byte, padded to four.
    const QByteArray file = Bytes(200, 1) + Bytes(200, 7) + Bytes(1, 9);
    FirmwareReceiver receiver;
    EXPECT_EQ(receiver.answer(Frame(0, 2)), Reply(0, 0));
    EXPECT_EQ(receiver.answer(Frame(1, 1, file.mid(0, 200))), Reply(0, 1));
    // Block 2 first arrives with wrong content; the resend must be what ends up in the image.
    EXPECT_EQ(receiver.answer(Frame(1, 2, Bytes(200, 50))), Reply(0, 2));
    EXPECT_EQ(receiver.answer(Frame(1, 2, file.mid(200, 200))), Reply(0, 2)) << "a resent block replaces";
    EXPECT_EQ(receiver.answer(Frame(1, 3, file.mid(400) + QByteArray(3, '\0'))), Reply(0, 3));
    // Nothing is kept until the final frame arrives.
    EXPECT_FALSE(receiver.image());
    EXPECT_EQ(receiver.answer(Frame(2, 1)), Reply(0, 2));
    ASSERT_TRUE(receiver.image());
    EXPECT_EQ(*receiver.image(), file);
}

TEST(FirmwareReceiver, RefusesFramesOutOfPlace) {
    // before is sent first and its replies ignored. reply is std::nullopt where the receiver must
    // stay silent.
    struct Case {
        const char* what;
        QList<QByteArray> before;
        QByteArray frame;
        std::optional<QByteArray> reply;
    };
    const QByteArray block = Bytes(200, 1);
    for (const Case& c : {
             Case{"block without a start", {}, Frame(1, 1, block), Reply(2, 1)},
             Case{"final without a start", {}, Frame(2, 0), Reply(2, 2)},
             Case{"block past the announced", {Frame(0, 1)}, Frame(1, 3, block), Reply(2, 3)},
             Case{"block of 201 bytes", {Frame(0, 1)}, Frame(1, 1, block + "x"), Reply(2, 1)},
             Case{"block of 3 bytes", {Frame(0, 1)}, Frame(1, 1, "abc"), Reply(2, 1)},
             Case{"final with a block missing", {Frame(0, 2), Frame(1, 1, block)}, Frame(2, 0), Reply(2, 2)},
             Case{"unknown action", {Frame(0, 1), Frame(1, 1, block)}, Frame(3, 0), Reply(2, 3)},
             Case{"another magic", {}, Hex("CC CC AA AA 00 40 10 10 00 00 00 01"), std::nullopt},
             Case{"too short", {}, Hex("12 12 34 34 00 40 10 10 00 00"), std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        // A fresh receiver per case, so one case's start cannot make another's block acceptable.
        FirmwareReceiver receiver;
        for (const QByteArray& frame : c.before)
            receiver.answer(frame);
        EXPECT_EQ(receiver.answer(c.frame), c.reply);
        EXPECT_FALSE(receiver.image());
    }
}

TEST(FirmwareReceiver, DiscardKeepsNoImage) {
    FirmwareReceiver receiver;
    receiver.answer(Frame(0, 0));
    receiver.answer(Frame(1, 1, Bytes(4, 1)));
    // Op 8 is answered with result 0 and echoed, and it leaves no image even though a block was
    // taken.
    EXPECT_EQ(receiver.answer(Frame(8, 4)), Reply(0, 8));
    EXPECT_FALSE(receiver.image());
}

TEST(FirmwareUpdateSide, BusyDropAndDelayCommands) {
    FirmwareUpdateSide side;
    // Splits a control line on spaces. execute gives nothing for commands that are not the
    // update's, which shows here as "none".
    auto run = [&](const char* line) {
        return side.execute(QString::fromLatin1(line).split(QLatin1Char(' ')))
            .value_or(ControlAnswer{"none"})
            .text;
    };
    EXPECT_EQ(run("update-busy 1"), QStringLiteral("ok"));
    // The busy count refuses one start with result 1; the next start is answered normally.
    EXPECT_EQ(side.answer(Frame(0, 0))->reply, Reply(1, 0));
    EXPECT_EQ(side.answer(Frame(0, 0))->reply, Reply(0, 0));

    EXPECT_EQ(run("update-drop 1 2"), QStringLiteral("ok"));
    EXPECT_EQ(run("update-delay 300 2"), QStringLiteral("ok"));
    QList<bool> dropped;
    QList<int> delays;
    // Traced outcome of the two commands: the first two block replies wait 300 ms, the third is
    // dropped, and the fourth goes out plain.
    for (int k = 1; k <= 4; ++k) {
        const auto out = side.answer(Frame(1, 1, Bytes(4, 1)));
        dropped << out->drop;
        delays << out->delayMs;
    }
    EXPECT_EQ(dropped, (QList<bool>{false, false, true, false}));
    EXPECT_EQ(delays, (QList<int>{300, 300, 0, 0}));
    // A frame with another header gets no answer from the update side.
    EXPECT_FALSE(side.answer(Hex("CC CC AA AA 00 42 12 53 00 00 00 00")));

    for (const char* wrong :
         {"update-drop", "update-drop x", "update-drop -1", "update-delay 5", "update-busy", "update-image"})
        EXPECT_TRUE(run(wrong).startsWith(QStringLiteral("error: "))) << wrong;
    EXPECT_EQ(run("drop 1"), QStringLiteral("none")) << "other commands are not the update's";
}

TEST(FirmwareUpdateSide, WritesTheImageToAFile) {
    FirmwareUpdateSide side;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("image.bin"));
    // Before any update completes there is no image to write.
    EXPECT_EQ(side.execute({QStringLiteral("update-image"), path})->text,
              QStringLiteral("error: no update image kept"));
    side.answer(Frame(0, 0));
    side.answer(Frame(1, 1, Hex("01 02 03 00")));
    // Final word 3 keeps 3 of the 4 bytes, so the file holds 01 02 03.
    side.answer(Frame(2, 3));
    EXPECT_EQ(side.execute({QStringLiteral("update-image"), path})->text, QStringLiteral("ok"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Hex("01 02 03"));
}

} // namespace
} // namespace sim::test
