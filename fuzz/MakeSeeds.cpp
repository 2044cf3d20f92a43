// Writes the seed corpora of the console's receive paths: the simulator's own replies to the
// requests the console sends in each of its states, framed for the serial line and for TCP, each
// behind the set-up bytes that put the console in the state that asked. Run from the fuzz build:
//   fuzz_make_seeds <corpus folder>     (writes <folder>/fuzz_serial_path, fuzz_tcp_path and
//                                        fuzz_history_rows)
#include "console/core/ModbusFrame.h"
#include "console/core/TcpReplyAssembler.h"
#include "fuzz/support/ConsoleRig.h"
#include "fuzz/support/FuzzMain.h"
#include "fuzz/support/SeedFile.h"
#include "tools/controller-sim/HistoryFunction.h"
#include "tools/controller-sim/HistoryLogs.h"
#include "tools/controller-sim/ModbusResponder.h"
#include "tools/controller-sim/RunningPlant.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace qvn;

namespace {

// Set-up bytes of the rig (fuzz/support/ConsoleRig.cpp): state, block and record, batch, download,
// records counted, record sent, its parameter, transaction id high byte.
struct SetUp {
    quint8 rectModeIndex = 0; // 0 poll, 1 controller info, 2 dry contacts, 3 network, 4 rectifiers, 5 count
    quint8 blockAndRecord = 0;
    quint8 batch = 0;
    quint8 download = 0;
    quint8 records = 0;
    quint8 recordSent = 0;
    quint8 parameter = 0;
    quint8 transactionHigh = 0;

    QByteArray bytes() const { return QByteArray{reinterpret_cast<const char*>(this), int(sizeof(SetUp))}; }
};
static_assert(sizeof(SetUp) == 8);

struct Seed {
    const char* name;
    SetUp setUp;
    QList<QByteArray> replies; // reply PDUs, unit address first; an empty one stands for a tick
};

// One read of at most 253 bytes at a time.
QByteArray reads(const QByteArray& frame) {
    QByteArray out;
    for (qsizetype at = 0; at < frame.size(); at += 253) {
        const QByteArray piece = frame.mid(at, 253);
        out += char(piece.size());
        out += piece;
    }
    return out;
}

QByteArray serialInput(const Seed& seed) {
    QByteArray input = seed.setUp.bytes();
    for (const QByteArray& pdu : seed.replies)
        input += pdu.isEmpty() ? QByteArray(1, '\0') : reads(RtuFrame(pdu));
    return input;
}

// On TCP each reply must carry the id of the request it answers: the seed is played on the rig
// of the fuzz target, so each reply takes the id of the last request sent before it.
QByteArray tcpInput(const Seed& seed) {
    QByteArray input = seed.setUp.bytes();
    fuzz::FuzzInput setUpBytes(reinterpret_cast<const uint8_t*>(input.constData()), size_t(input.size()));
    fuzz::ConsoleRig rig(ConnTcp);
    rig.setUp(setUpBytes);
    TcpReplyAssembler assembler(rig.state);
    for (const QByteArray& pdu : seed.replies) {
        if (pdu.isEmpty()) {
            input += char(0);
            rig.tick();
            continue;
        }
        const QByteArray frame = TcpFrame(quint16(rig.state.TransactionId), pdu);
        input += reads(frame);
        assembler.assemble(frame);
        if (rig.state.FrameReady == 1 && assembler.takeFrame())
            rig.dispatch();
    }
    return input;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    const QString corpus = QString::fromLocal8Bit(argv[1]);
    fuzz::QuietTraces();

    sim::PlantImage plant = sim::MakeRunningPlant();
    sim::HistoryLogs logs = sim::GeneratedHistoryLogs();
    sim::HistoryFunction historyFunction(logs);
    // A fixed clock, so that the same build writes the same seeds.
    const QDateTime clock(QDate(2026, 3, 14), QTime(9, 26, 53));
    sim::ModbusResponder responder(plant, [clock] { return clock; });
    responder.setHistory(&historyFunction);
    auto answer = [&](const QByteArray& request) {
        const std::optional<QByteArray> reply = responder.answer(request);
        if (!reply || reply->isEmpty()) {
            std::fprintf(stderr, "the simulator did not answer %s\n", request.toHex().constData());
            std::exit(1);
        }
        return *reply;
    };

    QList<Seed> seeds;
    seeds.append({"block 0", {0, 0x00}, {answer(ReadInputPdu(0x0001, 0x7f))}});
    seeds.append({"block 1", {0, 0x01}, {answer(ReadInputPdu(0x1001, 0x33))}});
    {
        Seed connect{"connect sequence", {1, 0x01}, {answer(CommandPdu(0x64, 1, 1, AbsentByte))}};
        for (int record = 1; record <= 5; ++record)
            connect.replies.append(answer(CommandPdu(0x64, 1, 6, record)));
        connect.replies.append(answer(CommandPdu(0x47, 1, AbsentByte, AbsentByte)));
        seeds.append(connect);
    }
    seeds.append({"rectifiers", {4, 0}, {answer(CommandPdu(0x44, 1, AbsentByte, AbsentByte))}});
    for (int kind = 1; kind <= 3; ++kind) {
        Seed download{"history", {5, 0, 0, quint8(kind)}, {answer(BlockCommandPdu(1, 0x41, kind, 1, 0))}};
        const QByteArray count = download.replies.first();
        const int total = quint8(count.at(count.size() - 2)) * 256 + quint8(count.at(count.size() - 1));
        // Each record reply after the due turn that asked for it.
        for (int index = 1; index <= 3 && index <= total; ++index)
            download.replies << QByteArray() << QByteArray() << QByteArray()
                             << answer(BlockCommandPdu(1, 0x41, kind, 2, total - index));
        seeds.append(download);
    }
    // A batch of two pairs with its closing write: the echoes in the order the writes leave.
    seeds.append({"write batch",
                  {8, 0, 0x0a, 0, 0, 0, 7},
                  {WriteSinglePdu(102, 207), WriteSinglePdu(101, 107), {}, WriteSinglePdu(55, 10)}});
    // The acknowledgements of the records the dialogs send.
    seeds.append({"site record", {8, 0, 0, 0, 0, 1}, {QByteArray::fromHex("016400030102") + char(1)}});
    seeds.append({"dry contact", {8, 0, 0, 0, 0, 2, 1}, {QByteArray::fromHex("01640004010702") + char(1)}});
    seeds.append({"IP settings", {8, 0, 0, 0, 0, 3}, {QByteArray::fromHex("0147000202") + char(1)}});
    seeds.append({"history clear", {9, 0, 0, 0, 0, 4, 0}, {QByteArray::fromHex("014100030103") + char(1)}});

    for (const Seed& seed : seeds) {
        fuzz::WriteSeed(corpus + QStringLiteral("/fuzz_serial_path"), serialInput(seed));
        fuzz::WriteSeed(corpus + QStringLiteral("/fuzz_tcp_path"), tcpInput(seed));
    }
    // History rows: kind, grid row, then the record as the download hands it over (the reply's
    // bytes after its length, kind and sub-operation).
    for (int kind = 1; kind <= 3; ++kind) {
        for (int number : {0, 7, 99}) {
            const QByteArray reply = answer(BlockCommandPdu(1, 0x41, kind, 2, number));
            QByteArray input;
            input += char(kind);
            input += char(0);
            input += char(number + 1);
            input += reply.mid(6);
            fuzz::WriteSeed(corpus + QStringLiteral("/fuzz_history_rows"), input);
        }
    }

    std::printf("%lld seeds for each link\n", static_cast<long long>(seeds.size()));
    return 0;
}
