#include "UdpSenders.h"

#include "SettingAck.h"
#include "StatusAnswers.h"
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
    StatusRequestWritten(state);
}

void UdpSenders::IP_Setting() {
    sendSetting(SettingKind::Ip, code::CmdIpSet, state.IPSetData);
}

void UdpSenders::ACL_Setting() {
    sendSetting(SettingKind::Acl, code::CmdAclSet, state.ACLSetData);
}

void UdpSenders::Alarm_Setting() {
    sendSetting(SettingKind::Alarm, code::CmdAlarmSet, state.AlarmSetData);
}

void UdpSenders::Operate_Setting() {
    sendSetting(SettingKind::Operate, code::CmdOperateSet, state.OperateSetData);
}

void UdpSenders::sendSetting(SettingKind kind, quint32 command, const QByteArray& payload) {
    traceAndSend(SettingFrame(command, payload));
    AwaitSettingAck(state, kind);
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
