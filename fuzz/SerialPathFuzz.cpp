// The console's serial receive path: whatever the line delivers, in reads of any size, through
// the frame assembler and its CRC check to the dispatcher and every decoder, with the connect
// sequence, a write batch, a history download and a sent record in whatever state the input
// chooses. Input: the rig's set-up bytes, then steps: 0 is a Timer1 tick, 255 a tick of the history
// watchdog, any other n is one read of the next n bytes.
#include "console/core/SerialReplyAssembler.h"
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
    ConsoleRig rig(ConnSerial);
    rig.setUp(input);
    SerialReplyAssembler assembler(rig.state);
    rig.play(input, [&](const QByteArray& bytes) {
        assembler.assemble(bytes);
        // Every frame of the read, in order.
        while (rig.state.FrameReady == 1) {
            if (!assembler.takeReply())
                continue;
            // Only the function's data of the frame checked, nothing of its CRC or beyond.
            QVN_FUZZ_REQUIRE(rig.state.RecvData.size() == assembler.frameTaken().size() - 4);
            rig.dispatch();
        }
    });
    return 0;
}
