// What the simulated controller does on writes of its command, alarm test, BQL counter and
// calibration registers, through the responder as a console's function 06 reaches it.
#include "tools/controller-sim/ControllerCommands.h"
#include "console/core/ModbusFrame.h"
#include "console/core/RegisterMap.h"
#include "tools/controller-sim/ModbusResponder.h"
#include "tools/controller-sim/RunningPlant.h"
#include "tools/controller-sim/WordAt.h"

#include <gtest/gtest.h>

namespace sim {
namespace {

class ControllerCommandsTest : public ::testing::Test {
protected:
    ControllerCommandsTest() {
        responder.setCommands(&commands);
        commands.setResetHandler([this] { ++resets; });
    }

    void write(int reg, int value) {
        const QByteArray request = qvn::WriteSinglePdu(reg, value);
        const std::optional<QByteArray> reply = responder.answer(request);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(*reply, request) << "the echo";
    }
    int read(int reg) {
        const std::optional<QByteArray> reply = responder.answer(qvn::ReadInputPdu(reg, 1));
        return reply && reply->size() == 5 ? WordAt(*reply, 3) : -1;
    }
    QList<int> alarmWords() {
        QList<int> words;
        for (int reg = 25; reg <= 29; ++reg)
            words << read(reg);
        return words;
    }

    PlantImage plant = MakeRunningPlant();
    qint64 nowMs = 1000;
    ControllerCommands commands{plant, [this] { return nowMs; }};
    ModbusResponder responder{plant};
    int resets = 0;
};

// The test forces the masked alarms on top of the real ones while it runs, follows a mask written
// during the test, and leaves the real alarms when it ends.
TEST_F(ControllerCommandsTest, AlarmTestForcesTheMaskedAlarmsWhileItRuns) {
    const QList<int> real = alarmWords();
    ASSERT_EQ(real, (QList<int>{0, 0, 0, 1, 0}));
    write(107, 1);
    write(104, 4);
    write(103, 2);
    EXPECT_EQ(alarmWords(), real) << "masks alone start nothing";
    write(102, 1);
    EXPECT_EQ(read(102), 1);
    EXPECT_EQ(alarmWords(), (QList<int>{2, 4, 0, 1, 1}));
    write(106, 2);
    EXPECT_EQ(alarmWords(), (QList<int>{2, 4, 0, 3, 1}));
    write(102, 0);
    EXPECT_EQ(read(102), 0);
    EXPECT_EQ(alarmWords(), real);
}

TEST_F(ControllerCommandsTest, ResetEndsTheTestAndRunsTheResetOnly) {
    write(103, 1);
    write(102, 1);
    write(66, 4);
    write(66, 8);
    EXPECT_EQ(resets, 0) << "configuration and environment resets";
    EXPECT_EQ(read(102), 1);
    write(66, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(read(66), 0) << "a command reads 0";
    EXPECT_EQ(read(102), 0);
    EXPECT_EQ(read(25), 0);
}

// The controller ends a test by itself when no console has asked anything for three minutes.
TEST_F(ControllerCommandsTest, AlarmTestEndsThreeMinutesAfterTheLastContact) {
    write(103, 1);
    write(102, 1);
    nowMs += ControllerCommands::TestWithoutContactMs - 1;
    EXPECT_EQ(read(102), 1);
    EXPECT_EQ(read(25), 1);
    nowMs += ControllerCommands::TestWithoutContactMs;
    EXPECT_EQ(read(102), 0);
    EXPECT_EQ(read(25), 0);
}

TEST_F(ControllerCommandsTest, BqlCountersReadWhatWasWritten) {
    write(109, 48032);
    write(108, 13);
    write(111, 2);
    write(110, 1);
    EXPECT_EQ(qvn::CombineWords(read(108), read(109)), 900000);
    EXPECT_EQ(qvn::CombineWords(read(110), read(111)), 65538);
}

// A calibration makes its measurement read the written value in the measurement's own unit;
// the battery current keeps its direction.
TEST_F(ControllerCommandsTest, CalibrationSetsTheMeasuredValue) {
    struct Case {
        int calibration;
        int value;
        int measured;
        int reading;
    };
    const Case cases[] = {
        {112, 2205, 7, 220}, {115, 5430, 10, 543}, {116, 5380, 11, 538}, {117, 125, 12, 12},
        {118, 50, 13, 5},    {119, 27, 14, 27},    {120, 24, 15, 24},
    };
    for (const Case& c : cases) {
        write(c.calibration, c.value);
        EXPECT_EQ(read(c.measured), c.reading) << c.calibration;
    }
    plant.setValue(13, quint16(-7));
    write(118, 30);
    EXPECT_EQ(qvn::SignedValue(read(13)), -3);
}

} // namespace
} // namespace sim
