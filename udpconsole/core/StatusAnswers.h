#pragma once

#include "UdpMainState.h"

// What the status replies tell of the link's pace. Status polling never waits for a reply, but its
// replies are most of what the link shows: a setting's acknowledgement or a log request waits for
// as long as they have taken lately, so that the first setting on a slow link is not told failed
// before its acknowledgement could come.
//
// A status reply does not say which request it answers. The replies are taken to come in the
// order of their requests, each answering the oldest request still unanswered; a request older
// than the longest wait is no longer counted on. A lost reply makes the replies after it seem a
// poll later (up to the longest wait, until polling pauses), a repeated one a poll sooner.
namespace qvn::udp {

// A status request is written now.
void StatusRequestWritten(UdpMainState& state);
// A status reply came: what it took from the request it is taken to answer teaches the pace.
void StatusReplyCame(UdpMainState& state);
// The link was closed: no reply to its status requests is counted on any more.
void ForgetStatusRequests(UdpMainState& state);

} // namespace qvn::udp
