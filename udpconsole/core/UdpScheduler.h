#pragma once

#include "UdpHost.h"
#include "UdpMainState.h"
#include "UdpSenders.h"

// The UDP console's only source of requests: on each Timer1 tick it sends what RectMode names.
// Status polling never waits for a reply: an unanswered status request is simply followed by the
// next one. The log download's requests go one at a time: the count request, then each record
// request, waits for its answer (LogRequest, answered by the receive dispatch) and goes again only
// when its wait has run out, so that a second answer to one request is on its way only when the
// first came later than its wait. A setting frame goes once; every tick, in any state, looks
// whether the wait for its acknowledgement is over (SettingAck.h). Every wait runs from the moment
// its request was written and follows the link's pace, which every answer teaches, status
// replies included (StatusAnswers.h).
namespace qvn::udp {

// Timer1 intervals.
namespace interval {
inline constexpr int Poll = 500;
inline constexpr int Log = 100;
} // namespace interval

// How long the log download's count or record request waits for its answer at least. The request
// goes again when its wait runs out, so a wait too short costs a request whose late answer is
// dropped as a copy, and one too long costs time when a datagram is lost. A second is ten ticks of
// the 100 ms pace, ample for a controller on the LAN; on a slower link the wait grows by itself.
inline constexpr int LogAnswerFloorMs = 1000;

class UdpScheduler {
public:
    UdpScheduler(UdpMainState& state, UdpHost& host, UdpSenders& senders);

    // Timer1Timer: one console line, then the request of RectMode.
    void tick();

private:
    void sendSetting(void (UdpSenders::*sender)());
    void requestCount();
    void requestRecord();
    // True while the log request of sub on the link still waits for its answer.
    bool logAnswerAwaited(int sub);
    void logRequestSent(int sub);

    UdpMainState& state;
    UdpHost& host;
    UdpSenders& senders;
};

} // namespace qvn::udp
