/*
 * Checks the text command interpreter behind the simulator's control lines: every line gets an
 * answer whose text is ok or starts with error, plus a quit flag. The fixture wires one
 * interpreter to a fault plan, a running plant image and a history function over generated logs,
 * so each test runs a line and then looks at what changed in those three. Refused lines must leave
 * the sampled registers and the fault plan as they were. A second fixture also attaches Ethernet
 * settings, dry-contact writes and a firmware update side, and checks the published command list
 * against what execute takes.
 */
#include "tools/controller-sim/ControlInterpreter.h"
#include "tools/controller-sim/DryContactWrites.h"
#include "tools/controller-sim/FaultPlan.h"
#include "tools/controller-sim/FirmwareUpdateSide.h"
#include "tools/controller-sim/HistoryFunction.h"
#include "tools/controller-sim/IpSettingsWrite.h"
#include "tools/controller-sim/RunningPlant.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

class ControlInterpreterTest : public ::testing::Test {
protected:
    // Returns only the answer's text; tests that need the quit flag call execute themselves.
    QString run(const char* line) { return interpreter.execute(QString::fromLatin1(line)).text; }

    FaultPlan faults;
    PlantImage plant = MakeRunningPlant();
    HistoryLogs logs = GeneratedHistoryLogs();
    // Members are built in declaration order: logs exists before history takes it, and all three
    // exist before the interpreter takes them.
    HistoryFunction history{logs};
    ControlInterpreter interpreter{faults, plant, history};
};

struct SetCase {
    const char* line;
    int reg;
    int stored;

    friend void PrintTo(const SetCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class SetCommand : public ControlInterpreterTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(SetCommand, StoresTheValue) {
    EXPECT_EQ(run(GetParam().line), QStringLiteral("ok"));
    EXPECT_EQ(plant.value(GetParam().reg), GetParam().stored);
}

// Numbers are read in decimal or 0x hex. A negative value is stored as its 16-bit two's complement
// (-5 gives 65531), 65535 is kept, and extra spaces and tabs around the words are allowed.
INSTANTIATE_TEST_SUITE_P(Numbers, SetCommand,
                         ::testing::Values(SetCase{"set 10 600", 10, 600}, SetCase{"set 0x0D 0x10", 13, 16},
                                           SetCase{"set 13 -5", 13, 65531},
                                           SetCase{"set 0x1001 3", 0x1001, 3},
                                           SetCase{"set 127 65535", 127, 65535},
                                           SetCase{"  set   12\t40  ", 12, 40}));

struct RefusedCase {
    const char* line;

    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class RefusedLine : public ControlInterpreterTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedLine, AnswersErrorAndChangesNothing) {
    // A copy of the plant, to compare the sampled registers after the refused line.
    const PlantImage before = plant;
    const ControlAnswer answer = interpreter.execute(QString::fromLatin1(GetParam().line));
    EXPECT_TRUE(answer.text.startsWith(QLatin1String("error: "))) << answer.text.toStdString();
    EXPECT_FALSE(answer.quit);
    for (int reg : {10, 13, 127, 0x1001})
        EXPECT_EQ(plant.value(reg), before.value(reg));
    // The next RTU reply must get the plain treatment, showing that no part of a refused fault
    // command was taken.
    const ReplyTreatment treatment = faults.nextReply(Link::Rtu);
    EXPECT_FALSE(treatment.drop);
    EXPECT_FALSE(treatment.duplicate);
    EXPECT_EQ(treatment.pieces, 1);
    EXPECT_EQ(treatment.delayMs, 0);
}

// Refused here: empty and unknown words, registers 200 and 0x1034, values beyond 16 bits either
// way (70000, -40000), missing or non-numeric arguments, fault counts that are absent or negative,
// split 0, and extra words after quit or duplicate.
INSTANTIATE_TEST_SUITE_P(Lines, RefusedLine,
                         ::testing::Values(RefusedCase{""}, RefusedCase{"bogus"}, RefusedCase{"set 200 1"},
                                           RefusedCase{"set 0x1034 1"}, RefusedCase{"set 10 70000"},
                                           RefusedCase{"set 10 -40000"}, RefusedCase{"set 10"},
                                           RefusedCase{"set ten 1"}, RefusedCase{"drop"},
                                           RefusedCase{"drop -1"}, RefusedCase{"delay x"},
                                           RefusedCase{"split 0"}, RefusedCase{"quit now"},
                                           RefusedCase{"duplicate"}, RefusedCase{"duplicate -2"},
                                           RefusedCase{"duplicate 1 2"}, RefusedCase{"refuse-clear"},
                                           RefusedCase{"refuse-clear many"}, RefusedCase{"refuse-clear -1"}));

TEST_F(ControlInterpreterTest, FaultCommandsReachTheFaultPlan) {
    EXPECT_EQ(run("drop 1"), QStringLiteral("ok"));
    EXPECT_EQ(run("delay 30"), QStringLiteral("ok"));
    EXPECT_EQ(run("split 4"), QStringLiteral("ok"));
    EXPECT_EQ(run("corrupt-crc"), QStringLiteral("ok"));
    // The first reply is dropped. The next one carries the corrupted CRC, 30 ms delay and 4
    // pieces, so the dropped reply did not use up corrupt-crc.
    EXPECT_TRUE(faults.nextReply(Link::Rtu).drop);
    const ReplyTreatment next = faults.nextReply(Link::Rtu);
    EXPECT_TRUE(next.corruptCrc);
    EXPECT_EQ(next.delayMs, 30);
    EXPECT_EQ(next.pieces, 4);
}

TEST_F(ControlInterpreterTest, CutAndCorruptEveryReachTheFaultPlan) {
    EXPECT_EQ(run("cut"), QStringLiteral("ok"));
    EXPECT_EQ(run("corrupt-every 2"), QStringLiteral("ok"));
    // cut is taken by the next reply, here on TCP. corrupt-every 2 leaves the first RTU reply
    // whole and corrupts the second.
    const ReplyTreatment first = faults.nextReply(Link::Tcp);
    EXPECT_TRUE(first.cut);
    EXPECT_FALSE(faults.nextReply(Link::Rtu).corruptCrc);
    EXPECT_TRUE(faults.nextReply(Link::Rtu).corruptCrc);
    // cut takes no argument, and corrupt-every takes no negative count.
    EXPECT_TRUE(run("cut 1").startsWith(QStringLiteral("error")));
    EXPECT_TRUE(run("corrupt-every -1").startsWith(QStringLiteral("error")));
}

TEST_F(ControlInterpreterTest, DuplicateSendsTheNextRepliesTwice) {
    EXPECT_EQ(run("duplicate 2"), QStringLiteral("ok"));
    // The count is shared across links: RTU and UDP each use one, so the TCP reply after them goes
    // out once.
    EXPECT_TRUE(faults.nextReply(Link::Rtu).duplicate);
    EXPECT_TRUE(faults.nextReply(Link::Udp).duplicate);
    EXPECT_FALSE(faults.nextReply(Link::Tcp).duplicate);
}

// A clear is answered 1 (done) or 2 (refused); the refused ones leave the log as it was.
TEST_F(ControlInterpreterTest, RefuseClearRefusesTheNextClears) {
    // Each refused clear answers its request with 02 appended and leaves the alarm log at its
    // generated length. The third clear is done: it is answered with 01 and empties the log.
    const QByteArray clearAlarms = QByteArray::fromHex("0103");
    EXPECT_EQ(run("refuse-clear 2"), QStringLiteral("ok"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::get<QByteArray>(history.answer(clearAlarms)), QByteArray::fromHex("010302"));
    EXPECT_EQ(logs.alarm.count(), GeneratedAlarmLog().count());
    EXPECT_EQ(std::get<QByteArray>(history.answer(clearAlarms)), QByteArray::fromHex("010301"));
    EXPECT_EQ(logs.alarm.count(), 0);

    // refuse-clear 0 sets the count anew rather than adding to it, so the pending refusal is
    // cancelled and the next clear (0203) is done.
    EXPECT_EQ(run("refuse-clear 1"), QStringLiteral("ok"));
    EXPECT_EQ(run("refuse-clear 0"), QStringLiteral("ok"));
    EXPECT_EQ(std::get<QByteArray>(history.answer(QByteArray::fromHex("0203"))),
              QByteArray::fromHex("020301"));
}

// The interpreter as the simulator has it: with the Ethernet settings, the dry-contact writes and
// the firmware update side every command acts on.
class FullControlInterpreterTest : public ControlInterpreterTest {
protected:
    // Only the full interpreter gets the two stores; the base fixture's interpreter stays without
    // them.
    FullControlInterpreterTest() {
        full.setIpSettingsWrite(&ipSettings);
        full.setDryContactWrites(&contacts);
    }

    IpSettingsWrite ipSettings{plant};
    DryContactWrites contacts{plant};
    FirmwareUpdateSide firmware;
    ControlInterpreter full{faults, plant, history, &firmware};
};

// An unknown command is told apart from a wrongly given one by this answer prefix alone.
bool Unknown(const ControlAnswer& answer) {
    return answer.text.startsWith(QLatin1String("error: unknown command"));
}

// The list the help shows is the interpreter's own: every command on it is taken, with or without
// its arguments (a command given wrongly is an error, never unknown), and a word not on it is not.
TEST_F(FullControlInterpreterTest, EveryListedCommandIsTakenAndNothingElse) {
    const QList<ControlCommand> commands = ControlInterpreter::commands();
    ASSERT_FALSE(commands.isEmpty());
    QStringList names;
    for (const ControlCommand& command : commands) {
        SCOPED_TRACE(command.name.toStdString());
        EXPECT_FALSE(command.meaning.isEmpty());
        EXPECT_FALSE(names.contains(command.name)) << "listed twice";
        names << command.name;
        // Three stray arguments make most commands wrong, yet the answer must be some error other
        // than unknown command.
        EXPECT_FALSE(Unknown(full.execute(command.name + QStringLiteral(" x y z"))));
    }
    // Near misses are each unknown: a different case, a prefix of a listed name such as update or
    // refuse, and help.
    for (const char* word : {"bogus", "drop-all", "Drop", "update", "refuse", "help"})
        EXPECT_TRUE(Unknown(full.execute(QString::fromLatin1(word) + QStringLiteral(" 1")))) << word;
}

// Each command the simulator documents, given rightly, is listed and carried out.
TEST_F(FullControlInterpreterTest, DocumentedCommandsAreListedAndCarriedOut) {
    QStringList names;
    for (const ControlCommand& command : ControlInterpreter::commands())
        names << command.name;
    for (const char* line :
         {"drop 1", "delay 0", "corrupt-crc", "split 2", "duplicate 1", "cut", "corrupt-every 0",
          "refuse-clear 0", "refuse-ip 0", "refuse-contact 0", "rect 1 ok", "set 10 600", "update-busy 0",
          "update-drop 0 1", "update-delay 0 0", "quit"}) {
        SCOPED_TRACE(line);
        const QString text = QString::fromLatin1(line);
        // The command name is the line's first word, up to the first space.
        EXPECT_TRUE(names.contains(text.section(QLatin1Char(' '), 0, 0)));
        EXPECT_EQ(full.execute(text).text, QStringLiteral("ok"));
    }
    // update-image is listed, but given a path that does not exist it answers that no image is
    // kept.
    EXPECT_TRUE(names.contains(QStringLiteral("update-image")));
    EXPECT_EQ(full.execute(QStringLiteral("update-image /nonexistent/image")).text,
              QStringLiteral("error: no update image kept"));
}

TEST_F(ControlInterpreterTest, QuitIsAcknowledged) {
    // Besides answering ok, quit sets the answer's quit flag, which every refused line must leave
    // false.
    const ControlAnswer answer = interpreter.execute(QStringLiteral("quit"));
    EXPECT_EQ(answer.text, QStringLiteral("ok"));
    EXPECT_TRUE(answer.quit);
}

} // namespace
} // namespace sim
