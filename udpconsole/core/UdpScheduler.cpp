#include "UdpScheduler.h"

#include "SettingAck.h"
#include "UdpFrames.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/text/NumberFormat.h"

namespace qvn::udp {

UdpScheduler::UdpScheduler(UdpMainState& state, UdpHost& host, UdpSenders& senders)
    : state(state), host(host), senders(senders) {}

void UdpScheduler::tick() {
    // Written whatever the state, so the console shows a pause as well as the polling.
    TraceLine("RectMode >> " + QByteArray(" [ ") + IntToHexDigits(state.RectMode, 2) + " ]");
    CountSettingAckWait(state);
    switch (state.RectMode) {
    case rect_mode::Poll:
        host.setSchedulerInterval(interval::Poll);
        senders.Status_request();
        break;
    case rect_mode::IpSetting:
        sendSetting(&UdpSenders::IP_Setting);
        break;
    case rect_mode::AclSetting:
        sendSetting(&UdpSenders::ACL_Setting);
        break;
    case rect_mode::AlarmSetting:
        sendSetting(&UdpSenders::Alarm_Setting);
        break;
    case rect_mode::OperateSetting:
        sendSetting(&UdpSenders::Operate_Setting);
        break;
    case rect_mode::LogCount:
        requestCount();
        break;
    case rect_mode::LogRecords:
        requestRecord();
        break;
    default: // 20 and anything else: nothing is sent
        break;
    }
}

void UdpScheduler::sendSetting(void (UdpSenders::*sender)()) {
    host.setSchedulerInterval(interval::Poll);
    (senders.*sender)();
    // The dialog that built the payload owns the link until it closes and sets 0. When it was
    // closed already (within a tick of its OK), nothing would ever set 0: poll again at once.
    state.RectMode = host.settingsDialogOpen() ? rect_mode::Paused : rect_mode::Poll;
}

void UdpScheduler::requestCount() {
    host.setSchedulerInterval(interval::Log);
    // Every second tick at most. The counter is not reset when a download starts, so the first
    // count request goes out on the first or the second tick.
    const bool turn = ++state.CountRequestTurns > 1;
    if (logAnswerAwaited(LogSubCount) || !turn)
        return;
    state.CountRequestTurns = 0;
    senders.Log_request(LogSubCount, 0);
    logRequestSent(LogSubCount);
}

void UdpScheduler::requestRecord() {
    // The interval stays at the count phase's 100 ms.
    if (logAnswerAwaited(LogSubRecord))
        return;
    // The record asked is marked, so only one reply is taken as its answer; asked again after its
    // wait ran out, it tells the download that a second answer may still come.
    state.HistoryAsked.ask(state.HistoryTotal - state.HistoryIndex);
    senders.Log_request(LogSubRecord, state.HistoryAsked.number);
    logRequestSent(LogSubRecord);
}

bool UdpScheduler::logAnswerAwaited(int sub) {
    // A request of the other kind still waiting belongs to a phase over (a download closed in its
    // record phase, the next one counting): it holds nothing back.
    ReplyTimer& wait = state.LogRequest.wait;
    if (state.LogRequest.sub != sub || !wait.running())
        return false;
    if (!wait.runsOut(state.Pace))
        return true;
    TraceLine("No reply within " + QByteArray::number(wait.setMs()) + " ms: the request is asked again");
    return false;
}

void UdpScheduler::logRequestSent(int sub) {
    state.LogRequest.sub = sub;
    state.LogRequest.wait.start(state.Pace, LogAnswerFloorMs);
}

} // namespace qvn::udp
