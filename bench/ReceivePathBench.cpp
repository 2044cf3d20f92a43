// The console's receive path for one block-0 reply: bytes in, assembled, checked, dispatched and
// stored in the register image. A block-0 reply is 259 bytes, about 22.5 ms on the wire at
// 115200 baud; the "wire_ns" counter shows that time next to the measured one.
#include "console/core/ModbusFrame.h"
#include "console/forms/main/Main.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double Block0WireNs = 259 * 10 / 115200.0 * 1e9;

QByteArray block0Pdu() {
    QByteArray pdu = QByteArray::fromHex("0104fe");
    for (int r = 1; r <= 127; ++r)
        pdu += qvn::IntToBytes(r * 7);
    return pdu;
}

void BM_SerialBlock0Reply(benchmark::State& bench) {
    qvn::TMain_Form form;
    const QByteArray frame = qvn::RtuFrame(block0Pdu());
    for (auto _ : bench) {
        form.state.ReadBlockIndex = 0;
        qvn::RequestSent(form.state.Awaited, qvn::ReadInputPdu(1, 127)); // the poll it answers
        form.ComPort11AfterRead(frame);
        if (form.state.ReadBlockIndex != 1)
            bench.SkipWithError("reply not decoded");
    }
    bench.counters["wire_ns"] = Block0WireNs;
}
BENCHMARK(BM_SerialBlock0Reply);

void BM_TcpBlock0Reply(benchmark::State& bench) {
    qvn::TMain_Form form;
    form.state.TransactionId = 1;
    form.state.LastFunction = qvn::FC_READ_INPUT;
    const QByteArray frame = qvn::TcpFrame(1, block0Pdu());
    for (auto _ : bench) {
        form.state.ReadBlockIndex = 0;
        qvn::RequestSent(form.state.Awaited, qvn::ReadInputPdu(1, 127)); // the poll it answers
        form.TcpReceive(frame);
        if (form.state.ReadBlockIndex != 1)
            bench.SkipWithError("reply not decoded");
    }
    bench.counters["wire_ns"] = Block0WireNs;
}
BENCHMARK(BM_TcpBlock0Reply);

} // namespace
