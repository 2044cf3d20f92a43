/*
 * Turns bytes into the numbered and the shortened hex lines of the send and receive traces, and
 * empties both memos with their counters once either outgrows its limit.
 */
#include "UdpTrace.h"

#include "shared/text/Serfunc.h"

namespace qvn::udp {

QString NumberedTraceLine(int count, const QByteArray& bytes) {
    return QStringLiteral("<%1> ").arg(count) + QString::fromLatin1(BytesToHex(bytes));
}

QString HexHead(const QByteArray& bytes) {
    if (bytes.size() <= TraceHeadBytes)
        return QString::fromLatin1(BytesToHex(bytes));
    // Twenty bytes give the hex of the first sixteen, then "... (20 bytes)".
    return QString::fromLatin1(BytesToHex(bytes.left(TraceHeadBytes))) +
           QStringLiteral("... (%1 bytes)").arg(bytes.size());
}

void TraceLimit(UdpMainState& state, UdpHost& host) {
    if (state.RecvCount <= TraceLineLimit && state.SendCount <= TraceLineLimit &&
        host.traceCharacters() <= TraceCharacterLimit)
        return;
    host.clearTraces();
    state.RecvCount = 0;
    state.SendCount = 0;
}

} // namespace qvn::udp
