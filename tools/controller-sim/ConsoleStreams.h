#pragma once

#include <QString>

namespace sim {

// Whole lines to standard output and standard error, flushed at once: tests and scripts read the
// simulator's output through pipes while it runs.
void PrintOut(const QString& line);
void PrintError(const QString& line);

} // namespace sim
