#pragma once

#include "UdpHost.h"
#include "UdpMainState.h"

#include <QByteArray>
#include <QString>

// The numbered lines of the two trace memos and the limits that keep them short.
namespace qvn::udp {

// A trace counter above this empties both memos.
inline constexpr int TraceLineLimit = 1000;
// A memo holding more characters than this empties both memos. A thousand whole status replies
// stay below it; only abnormal lines can reach it.
inline constexpr qsizetype TraceCharacterLimit = 1'000'000;
// A datagram nobody trusts (a stranger's, or longer than any reply) is traced by its length and
// this many bytes from its start.
inline constexpr int TraceHeadBytes = 16;

// "<" + count + "> " + the bytes as upper-case hex without separators.
QString NumberedTraceLine(int count, const QByteArray& bytes);

// The bytes as upper-case hex when there are at most TraceHeadBytes of them; otherwise the hex
// of the first TraceHeadBytes, then "... (" + length + " bytes)".
QString HexHead(const QByteArray& bytes);

// When either counter is above TraceLineLimit or a memo above TraceCharacterLimit: both memos
// emptied, both counters 0.
void TraceLimit(UdpMainState& state, UdpHost& host);

} // namespace qvn::udp
