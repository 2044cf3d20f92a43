/*
 * Each trace line goes to the installed sink when there is one, otherwise to standard output.
 */
#include "ConsoleTrace.h"

#include <cstdio>

namespace qvn {

namespace {
TraceSink& sink() {
    static TraceSink current;
    return current;
}
} // namespace

void TraceLine(const QByteArray& line) {
    // A sink gets the line as it is; only standard output adds a newline after it.
    if (sink()) {
        sink()(line);
        return;
    }
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void SetTraceSink(TraceSink s) {
    sink() = std::move(s);
}

} // namespace qvn
