// The controller's command registers as writes from either link leave them: the manual battery
// test's stop ends the test, the BQL clear clears its alarm, and every other write is kept.
#include "Hex.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/CommandRegisters.h"
#include "tools/controller-sim/ModbusResponder.h"
#include "tools/controller-sim/RunningPlant.h"
#include "tools/controller-sim/UdpResponder.h"
#include "tools/controller-sim/WordAt.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace sim {
namespace {

constexpr int BattAlarmWord = 27;
constexpr int BattTestManual = 72;
constexpr int BqlAlarmClear = 92;

TEST(CommandRegisters, WritesAsTheControllerTakesThem) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> before;
        int reg;
        int value;
        std::vector<std::pair<int, int>> after;
    };
    const Case cases[] = {
        {"test started", {{BattTestManual, 0}}, BattTestManual, 1, {{BattTestManual, 1}}},
        {"test stopped", {{BattTestManual, 1}}, BattTestManual, 2, {{BattTestManual, 0}}},
        {"BQL alarm cleared",
         {{BattAlarmWord, 0x0009}, {BqlAlarmClear, 0}},
         BqlAlarmClear,
         1,
         {{BattAlarmWord, 0x0001}, {BqlAlarmClear, 0}}},
        {"unknown test code kept", {{BattTestManual, 0}}, BattTestManual, 0x105, {{BattTestManual, 0x105}}},
        {"plain setting kept", {{49, 540}}, 49, 553, {{49, 553}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlantImage plant = MakeRunningPlant();
        for (const auto& [reg, value] : c.before)
            plant.setValue(reg, quint16(value));
        EXPECT_TRUE(WriteRegister(plant, c.reg, quint16(c.value)));
        for (const auto& [reg, value] : c.after)
            EXPECT_EQ(plant.value(reg), value) << "register " << reg;
    }
    PlantImage plant = MakeRunningPlant();
    EXPECT_FALSE(WriteRegister(plant, 0x2000, 1));
}

// Both links take the stop alike: the status of either shows no test running.
TEST(CommandRegisters, StopFromEitherLinkEndsTheTest) {
    const QDateTime now(QDate(2026, 3, 7), QTime(8, 9, 10));
    PlantImage plant = MakeRunningPlant();
    plant.setValue(BattTestManual, 1);
    ModbusResponder modbus(plant, [now] { return now; });
    EXPECT_EQ(modbus.answer(Hex("01 06 00 48 00 02")), Hex("01 06 00 48 00 02"));
    EXPECT_EQ(plant.value(BattTestManual), 0);

    plant.setValue(BattTestManual, 1);
    UdpResponder udp(plant, AlarmLog(), [now] { return now; });
    // Operating frame, bit 5 (the test command) with the stop code.
    const QByteArray stop =
        Hex("CC CC AA AA 00 98 56 78 00 20") + QByteArray(10, '\0') + Hex("00 02") + QByteArray(20, '\0');
    EXPECT_EQ(udp.answer(stop), Hex("CC CC AA AA 00 98 56 11"));
    const std::optional<QByteArray> status = udp.answer(Hex("CC CC AA AA 00 42 12 53 00 00 00 00"));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(WordAt(*status, 225 + 2 * 14), 0) << "S14: no test running";
}

} // namespace
} // namespace sim
