#include "UdpDispatcher.h"

#include "SettingAck.h"
#include "StatusAnswers.h"
#include "UdpAddress.h"
#include "UdpFrames.h"
#include "UdpTrace.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/Notifier.h"
#include "shared/text/Serfunc.h"

namespace qvn::udp {

UdpDispatcher::UdpDispatcher(UdpMainState& state, UdpHost& host) : state(state), host(host) {}

Received UdpDispatcher::receive(const QString& fromAddress, quint16 fromPort, const QByteArray& datagram) {
    // Anyone on the network can send to our port: only the controller's datagrams may move
    // the state or open a box. The others are numbered like any line, so they too are limited.
    if (!SameIPv4(fromAddress, host.controllerAddress())) {
        host.traceReceive(QStringLiteral("<%1> dropped, from %2:%3: ")
                              .arg(state.RecvCount)
                              .arg(fromAddress.trimmed())
                              .arg(fromPort) +
                          HexHead(datagram));
        endLine();
        return Received::Dropped;
    }
    state.RecvData = datagram;
    // No reply is longer than the status reply: a longer datagram would only flood the memo.
    host.traceReceive(datagram.size() > reply_length::Status
                          ? QStringLiteral("<%1> ").arg(state.RecvCount) + HexHead(datagram)
                          : NumberedTraceLine(state.RecvCount, datagram));
    const Received outcome = act(datagram);
    endLine();
    return outcome;
}

Received UdpDispatcher::act(const QByteArray& reply) {
    switch (ReplyCode(reply)) {
    case code::AckStatus:
        if (reply.size() < reply_length::Status)
            return Received::TracedOnly;
        StatusReplyCame(state);
        host.StatusReply_Display(reply);
        return Received::Status;
    case code::AckUpdate:
        if (reply.size() < reply_length::UpdateAck)
            return Received::TracedOnly;
        host.ReFusing(reply);
        return Received::Update;
    case code::AckIpSet:
        return settingAck(SettingKind::Ip);
    case code::AckAclSet:
        return settingAck(SettingKind::Acl);
    case code::AckAlarmSet:
        return settingAck(SettingKind::Alarm);
    case code::AckOperateSet:
        return settingAck(SettingKind::Operate);
    case code::AckLog:
        return logReply(reply);
    default: // unknown codes, and datagrams too short to carry one (code 0)
        return Received::TracedOnly;
    }
}

Received UdpDispatcher::logReply(const QByteArray& reply) {
    if (reply.size() < reply_length::LogSub)
        return Received::TracedOnly;
    switch (BytesToInt(reply.mid(8), 1)) {
    case LogSubCount:
        return countReply(reply);
    case LogSubRecord:
        if (reply.size() < reply_length::LogRecord)
            return Received::TracedOnly;
        recordReply(reply);
        return Received::LogRecord;
    default:
        return Received::TracedOnly;
    }
}

Received UdpDispatcher::countReply(const QByteArray& reply) {
    // A count nobody waits for (a late or repeated reply, a window closed meanwhile) would start
    // record requests that no record reply ever ends, with polling off for good.
    if (reply.size() < reply_length::LogCount || state.HistoryActive == 0 ||
        state.RectMode != rect_mode::LogCount)
        return Received::TracedOnly;
    if (state.LogRequest.sub == LogSubCount)
        state.LogRequest.wait.answered(state.Pace);
    state.HistoryTotal = BytesToInt(reply.mid(9), 2);
    host.Log_Count(state.HistoryTotal);
    if (state.HistoryTotal > 0) {
        state.RectMode = rect_mode::LogRecords;
    } else {
        state.RectMode = rect_mode::Poll;
        state.AutoRequest = 0;
        Notifier::current().message(QStringLiteral("Log data가 없습니다."));
    }
    return Received::LogCount;
}

void UdpDispatcher::recordReply(const QByteArray& reply) {
    // Only while a record request waits can a reply be its answer (a stray one in the count phase
    // must not end the count request's wait). One that turns out to be a late copy of a record
    // shown leaves the request waiting with the time it had left, and teaches the wait nothing.
    ReplyTimer& wait = state.LogRequest.wait;
    const bool recordAwaited = state.LogRequest.sub == LogSubRecord && state.HistoryAsked.asked();
    if (recordAwaited)
        wait.answered(state.Pace);
    if (!host.Log_Receive(reply) && recordAwaited)
        wait.resume(state.Pace);
}

Received UdpDispatcher::settingAck(SettingKind kind) {
    return TakeSettingAck(state, kind) ? Received::SettingAck : Received::TracedOnly;
}

void UdpDispatcher::endLine() {
    TraceLimit(state, host);
    ++state.RecvCount;
}

} // namespace qvn::udp
