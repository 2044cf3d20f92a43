// The firmware dialog: any bytes as the firmware file, under any name, through the loader, then
// the update's start, resends, flash progress and closing driven by any update replies from the
// controller; or a well-formed small image under arbitrary replies. Input: the file (see
// fuzz/support/FirmwareRig.h), then the rig's steps.
#include "support/FirmwareRig.h"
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
    FirmwareRig rig;
    rig.load(input);
    while (!input.atEnd())
        rig.step(input);
    return 0;
}
