/*
 * Applies one register write to the plant image: the two command registers turn their codes into
 * effects, and every other value is stored as written.
 */
#include "CommandRegisters.h"

#include "console/core/RegisterMap.h"
#include "shared/controller/ControllerCodes.h"

namespace sim {

namespace {

namespace reg = qvn::reg;

constexpr quint16 BqlClearCommand = 1;
constexpr int BqlAlarmBit = 3; // "BATT QUALITY LOW" in the battery alarm word

} // namespace

bool WriteRegister(PlantImage& plant, int r, quint16 value) {
    if (!PlantImage::contains(r))
        return false;
    // The stop code itself is not kept, so the register reads 0.
    if (r == reg::BattTestManual.number && value == qvn::BattTestStopCode)
        return plant.setValue(r, 0);
    if (r == reg::BqlAlarmClear.number && value == BqlClearCommand) {
        // Only bit 3 (mask ~8) of the battery alarm word is cleared; the clear register keeps its
        // old value.
        const quint16 alarms = plant.value(reg::BattAlarmWord.number);
        return plant.setValue(reg::BattAlarmWord.number, quint16(alarms & ~(1 << BqlAlarmBit)));
    }
    return plant.setValue(r, value);
}

} // namespace sim
