// The UDP console's receive path: any datagram, from the controller or from anyone else on the
// network, through the receive dispatch to the status decoder, the log download, the setting
// acknowledgements and the firmware session, with Timer1 sending what its state asks and the
// console in whatever state the set-up bytes choose (fuzz/support/UdpRig.h).
// Input: the rig's six set-up bytes, then steps: 0 is a Timer1 tick, 255 a tick of the download
// watchdog, 254 and 253 ticks of the firmware dialog's resend and flash timers, 252 an operator
// action (the next byte), any other n a datagram from sender n - 1 (modulo the senders): its
// length byte (255: a length word follows), then its bytes.
#include "support/FuzzMain.h"
#include "support/UdpRig.h"

#include <cstdint>

using namespace qvn;
using namespace qvn::fuzz;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    QuietTraces();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    UdpFuzzRig rig;
    rig.setUp(input);
    while (!input.atEnd()) {
        const int step = input.byte();
        switch (step) {
        case 0:
            rig.tick();
            break;
        case 0xff:
            rig.watchdogTick();
            break;
        case 0xfe:
            rig.resendTick();
            break;
        case 0xfd:
            rig.flashTick();
            break;
        case 0xfc:
            rig.operatorAction(input.byte());
            break;
        default: {
            int length = input.byte();
            if (length == 0xff)
                length = input.word();
            rig.receive((step - 1) % UdpFuzzRig::senderCount(), input.bytes(size_t(length)));
            break;
        }
        }
    }
    return 0;
}
