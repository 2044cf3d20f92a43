#pragma once

#include "shared/platform/ConsoleTrace.h"

#include <QtGlobal>

// What every fuzz target sets up once: trace lines go nowhere (a run prints millions of them),
// unless QVN_FUZZ_TRACE is set, for replaying one input.
namespace qvn::fuzz {

inline void QuietTraces() {
    if (!qEnvironmentVariableIsSet("QVN_FUZZ_TRACE"))
        SetTraceSink([](const QByteArray&) {});
}

} // namespace qvn::fuzz
