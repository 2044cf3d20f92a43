// The UDP console's handling of one 311-byte status reply: decoded and bound to the status page.
#include "udpconsole/forms/main/Main.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray statusReply() {
    QByteArray reply = QByteArray::fromHex("ccccaaaa0042122500");
    reply.resize(qvn::udp::StatusReplySize, '\0');
    for (int i = 9; i < reply.size(); ++i)
        reply[i] = char(i * 7);
    return reply;
}

void BM_UdpStatusReply(benchmark::State& bench) {
    qvn::udp::TMain_Form form;
    const QByteArray reply = statusReply();
    for (auto _ : bench)
        form.StatusReply_Display(reply);
}
BENCHMARK(BM_UdpStatusReply);

} // namespace
