#include "SettingAck.h"

#include "UdpScheduler.h"
#include "shared/link/SettingResult.h"
#include "shared/platform/ConsoleTrace.h"

#include <utility>

namespace qvn::udp {

namespace {

// The wait is over without the acknowledgement: the operator is told once.
void EndWithoutAck(SettingOnLink& setting) {
    setting.awaited.reset();
    setting.wait.stop();
    ShowSettingFailure(std::exchange(setting.refusedMeanwhile, false));
}

} // namespace

void AwaitSettingAck(UdpMainState& state, SettingKind kind) {
    SettingOnLink& setting = state.SettingAck;
    if (setting.awaited) {
        TraceLine("Setting acknowledgement no longer awaited: another setting frame went out");
        EndWithoutAck(setting);
    }
    setting.awaited = kind;
    setting.wait.start(state.Pace, SettingAckFloorMs);
}

bool RefuseSettingWhileAwaited(UdpMainState& state) {
    SettingOnLink& setting = state.SettingAck;
    if (!setting.awaited)
        return false;
    setting.refusedMeanwhile = true;
    ShowSettingStillBeingWritten();
    return true;
}

void CountSettingAckWait(UdpMainState& state) {
    SettingOnLink& setting = state.SettingAck;
    if (!setting.awaited || !setting.wait.runsOut(state.Pace))
        return;
    TraceLine("No setting acknowledgement within " + QByteArray::number(setting.wait.setMs()) + " ms");
    EndWithoutAck(setting);
}

bool TakeSettingAck(UdpMainState& state, SettingKind kind) {
    SettingOnLink& setting = state.SettingAck;
    if (setting.awaited != kind) {
        // A second copy, one that came after the wait ran out, or one nobody asked for would
        // report a setting nobody made, or the result of another.
        TraceLine("Setting acknowledgement dropped: no setting frame of its kind awaits one");
        return false;
    }
    setting.awaited.reset();
    setting.wait.answered(state.Pace);
    // Shown even when the dialog has closed since: the operator still learns it arrived.
    ShowSettingSuccess(std::exchange(setting.refusedMeanwhile, false));
    return true;
}

void CutSettingAckWait(UdpMainState& state) {
    SettingOnLink& setting = state.SettingAck;
    if (!setting.awaited)
        return;
    TraceLine("Setting acknowledgement no longer awaited: the link was closed");
    EndWithoutAck(setting);
}

} // namespace qvn::udp
