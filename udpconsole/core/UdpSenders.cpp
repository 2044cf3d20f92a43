#include "UdpSenders.h"

#include "UdpFrames.h"
#include "UdpTrace.h"

namespace qvn::udp {

UdpSenders::UdpSenders(UdpMainState& state, UdpHost& host) : state(state), host(host) {}

void UdpSenders::Status_request() {
    const QByteArray frame = StatusRequestFrame(takeFrameSeq());
    // Status requests go out every 500 ms for as long as the link is up: they alone would let
    // the memos grow without end, so they keep them short.
    TraceLimit(state, host);
    traceAndSend(frame);
}

void UdpSenders::IP_Setting() {
    traceAndSend(SettingFrame(code::CmdIpSet, state.IPSetData));
}

void UdpSenders::ACL_Setting() {
    traceAndSend(SettingFrame(code::CmdAclSet, state.ACLSetData));
}

void UdpSenders::Alarm_Setting() {
    traceAndSend(SettingFrame(code::CmdAlarmSet, state.AlarmSetData));
}

void UdpSenders::Operate_Setting() {
    traceAndSend(SettingFrame(code::CmdOperateSet, state.OperateSetData));
}

void UdpSenders::Log_request(int sub, int argument) {
    traceAndSend(LogRequestFrame(takeFrameSeq(), sub, argument));
}

int UdpSenders::takeFrameSeq() {
    const int current = state.FrameSeq;
    state.FrameSeq = NextFrameSeq(current);
    return current;
}

void UdpSenders::traceAndSend(const QByteArray& frame) {
    host.traceSend(NumberedTraceLine(state.SendCount, frame));
    ++state.SendCount;
    host.SendToController(frame);
}

} // namespace qvn::udp
