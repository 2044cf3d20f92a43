#include "UdpTrace.h"

#include "shared/text/Serfunc.h"

namespace qvn::udp {

QString NumberedTraceLine(int count, const QByteArray& bytes) {
    return QStringLiteral("<%1> ").arg(count) + QString::fromLatin1(BytesToHex(bytes));
}

void TraceLimit(UdpMainState& state, UdpHost& host) {
    if (state.RecvCount <= TraceLineLimit && state.SendCount <= TraceLineLimit)
        return;
    host.clearTraces();
    state.RecvCount = 0;
    state.SendCount = 0;
}

} // namespace qvn::udp
