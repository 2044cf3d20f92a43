#include "console/core/ModbusFrame.h"

#include <benchmark/benchmark.h>

// Framing cost of one poll request and of checking one block-0 reply's CRC (259 bytes on the
// wire, about 22.5 ms at 115200 baud).
static void BM_RtuPollRequest(benchmark::State& state) {
    const QByteArray pdu = qvn::ReadInputPdu(0x0001, 0x007F);
    for (auto _ : state)
        benchmark::DoNotOptimize(qvn::RtuFrame(pdu));
}
BENCHMARK(BM_RtuPollRequest);

static void BM_RtuBlock0ReplyCrc(benchmark::State& state) {
    QByteArray reply = QByteArray::fromHex("0104fe") + QByteArray(254, '\x5a');
    reply = qvn::RtuFrame(reply);
    for (auto _ : state)
        benchmark::DoNotOptimize(qvn::RtuCrcMatches(reply));
}
BENCHMARK(BM_RtuBlock0ReplyCrc);
