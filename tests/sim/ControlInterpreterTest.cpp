#include "tools/controller-sim/ControlInterpreter.h"
#include "tools/controller-sim/FaultPlan.h"
#include "tools/controller-sim/RunningPlant.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

class ControlInterpreterTest : public ::testing::Test {
protected:
    QString run(const char* line) { return interpreter.execute(QString::fromLatin1(line)).text; }

    FaultPlan faults;
    PlantImage plant = MakeRunningPlant();
    ControlInterpreter interpreter{faults, plant};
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
    const PlantImage before = plant;
    const ControlAnswer answer = interpreter.execute(QString::fromLatin1(GetParam().line));
    EXPECT_TRUE(answer.text.startsWith(QLatin1String("error: "))) << answer.text.toStdString();
    EXPECT_FALSE(answer.quit);
    for (int reg : {10, 13, 127, 0x1001})
        EXPECT_EQ(plant.value(reg), before.value(reg));
    const ReplyTreatment treatment = faults.nextReply(Link::Rtu);
    EXPECT_FALSE(treatment.drop);
    EXPECT_EQ(treatment.pieces, 1);
    EXPECT_EQ(treatment.delayMs, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, RefusedLine,
                         ::testing::Values(RefusedCase{""}, RefusedCase{"bogus"}, RefusedCase{"set 200 1"},
                                           RefusedCase{"set 0x1034 1"}, RefusedCase{"set 10 70000"},
                                           RefusedCase{"set 10 -40000"}, RefusedCase{"set 10"},
                                           RefusedCase{"set ten 1"}, RefusedCase{"drop"},
                                           RefusedCase{"drop -1"}, RefusedCase{"delay x"},
                                           RefusedCase{"split 0"}, RefusedCase{"quit now"}));

TEST_F(ControlInterpreterTest, FaultCommandsReachTheFaultPlan) {
    EXPECT_EQ(run("drop 1"), QStringLiteral("ok"));
    EXPECT_EQ(run("delay 30"), QStringLiteral("ok"));
    EXPECT_EQ(run("split 4"), QStringLiteral("ok"));
    EXPECT_EQ(run("corrupt-crc"), QStringLiteral("ok"));
    EXPECT_TRUE(faults.nextReply(Link::Rtu).drop);
    const ReplyTreatment next = faults.nextReply(Link::Rtu);
    EXPECT_TRUE(next.corruptCrc);
    EXPECT_EQ(next.delayMs, 30);
    EXPECT_EQ(next.pieces, 4);
}

TEST_F(ControlInterpreterTest, QuitIsAcknowledged) {
    const ControlAnswer answer = interpreter.execute(QStringLiteral("quit"));
    EXPECT_EQ(answer.text, QStringLiteral("ok"));
    EXPECT_TRUE(answer.quit);
}

} // namespace
} // namespace sim
