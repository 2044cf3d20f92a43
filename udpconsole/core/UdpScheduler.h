#pragma once

#include "UdpHost.h"
#include "UdpMainState.h"
#include "UdpSenders.h"

// The UDP console's only source of requests: on each Timer1 tick it sends what RectMode names.
// It never waits for a reply; an unanswered request is simply sent again on a later tick.
namespace qvn::udp {

// Timer1 intervals.
namespace interval {
inline constexpr int Poll = 500;
inline constexpr int Log = 100;
} // namespace interval

class UdpScheduler {
public:
    UdpScheduler(UdpMainState& state, UdpHost& host, UdpSenders& senders);

    // Timer1Timer: one console line, then the request of RectMode.
    void tick();

private:
    void sendSetting(void (UdpSenders::*sender)());
    void requestCount();

    UdpMainState& state;
    UdpHost& host;
    UdpSenders& senders;
};

} // namespace qvn::udp
