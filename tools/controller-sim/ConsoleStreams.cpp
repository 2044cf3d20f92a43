/*
 * Writes a line plus newline to stdout or stderr in the local 8-bit encoding and flushes it
 * immediately.
 */
#include "ConsoleStreams.h"

#include <cstdio>

namespace sim {

namespace {
void PrintLine(std::FILE* stream, const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}
} // namespace

void PrintOut(const QString& line) {
    PrintLine(stdout, line);
}
void PrintError(const QString& line) {
    PrintLine(stderr, line);
}

} // namespace sim
