#include "PowerFlow.h"

namespace qvn {

namespace {

int nextStep(int step) {
    return step >= PowerFlow::LastStep ? 0 : step + 1;
}

} // namespace

void PowerFlow::step(int acVoltage, int loadCurrent, int battCurrentWord) {
    if (acVoltage > AcPresentAbove)
        stepPlant(loadCurrent);
    else
        SysStep = nextStep(SysStep); // without AC the battery alone feeds the load
    stepBattery(battCurrentWord);
}

void PowerFlow::stepPlant(int loadCurrent) {
    AcStep = nextStep(AcStep);
    // The flags are those of the previous tick: the rectifier strip starts one tick after the
    // load or the charge appears, and drops back to its first frame one tick after both end.
    RectStep = (RectStep < LastStep && FlowFlags != 0) ? RectStep + 1 : 0;
    if (loadCurrent > 0) {
        // The load draws from the rectifier: its arrows run in step with the AC arrows.
        SysStep = AcStep;
        FlowFlags |= FlowLoad;
    } else {
        FlowFlags &= ~(FlowLoad | FlowLoadHigh);
    }
}

void PowerFlow::stepBattery(int battCurrentWord) {
    const int word = battCurrentWord & 0xFFFF;
    if (word & 0x8000) {
        // Discharging: the strip runs backwards, towards the bus. The charge bit stays, so a
        // rectifier that was charging keeps its arrows moving.
        BattStep = BattStep > 0 ? BattStep - 1 : LastStep;
        Battery = BattPicture::Discharging;
    } else if (word != 0) {
        BattStep = nextStep(BattStep);
        Battery = BattPicture::Charging;
        FlowFlags |= FlowCharging;
    } else {
        Battery = BattPicture::Discharging;
        FlowFlags &= ~FlowCharging;
    }
}

} // namespace qvn
