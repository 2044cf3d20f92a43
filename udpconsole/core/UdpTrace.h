#pragma once

#include "UdpHost.h"
#include "UdpMainState.h"

#include <QByteArray>
#include <QString>

// The numbered lines of the two trace memos and the limit that keeps them short.
namespace qvn::udp {

// A trace counter above this empties both memos.
inline constexpr int TraceLineLimit = 1000;

// "<" + count + "> " + the bytes as upper-case hex without separators.
QString NumberedTraceLine(int count, const QByteArray& bytes);

// When either counter is above TraceLineLimit: both memos emptied, both counters 0.
void TraceLimit(UdpMainState& state, UdpHost& host);

} // namespace qvn::udp
