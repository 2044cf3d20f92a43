// The console's Modbus/TCP receive path: whatever the peer sends, in polls of any size, matched
// by transaction and protocol identifiers and the length field, to the dispatcher and every
// decoder; each request the scheduler or a write sends takes the next transaction id, as on the
// link. Input: the rig's set-up bytes (the last two are the transaction id of the last request),
// then steps: 0 is a Timer1 tick, 255 a tick of the history watchdog, 254 a link drop, any other
// n is one poll of the next n bytes.
#include "console/core/ModbusFrame.h"
#include "console/core/TcpReplyAssembler.h"
#include "console/core/WriteHold.h"
#include "support/ConsoleRig.h"
#include "support/FuzzMain.h"

#include <cstdint>

using namespace qvn;
using namespace qvn::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietTraces();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    ConsoleRig rig(ConnTcp);
    rig.setUp(input);
    TcpReplyAssembler assembler(rig.state);
    rig.play(
        input,
        [&](const QByteArray& bytes) {
            assembler.assemble(bytes);
            if (rig.state.FrameReady != 1)
                return;
            // Exactly one frame, as long as its length field says (a 06 echo may lack its last
            // byte): nothing after its end is handed on as part of it.
            const QByteArray& frame = rig.state.RecvData;
            QVN_FUZZ_REQUIRE(frame.size() >= 5);
            const int length = quint8(frame[3]) * 256 + quint8(frame[4]);
            QVN_FUZZ_REQUIRE(frame.size() == 5 + length ||
                             (rig.state.LastFunction == FC_WRITE_SINGLE && frame.size() == 4 + length));
            if (assembler.takeFrame())
                rig.dispatch();
        },
        [&] {
            // The client's disconnected signal: what the main window does on it (the bytes that
            // came before the drop were the last read).
            assembler.reset();
            CutWrites(rig.state);
        });
    return 0;
}
