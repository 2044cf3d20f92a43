// The UDP console's receive path: any datagram, from the controller or from anyone else on the
// network, through the receive dispatch to the status decoder, the log download, the setting
// acknowledgements and the firmware session, with Timer1 sending what its state asks, the
// operator opening and closing dialogs, and the console in whatever state the set-up bytes
// choose. Input: the rig's six set-up bytes, then its steps (fuzz/support/UdpRig.h).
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
    while (!input.atEnd())
        rig.step(input);
    return 0;
}
