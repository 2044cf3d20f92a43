#pragma once

#include <QByteArray>

#include <functional>

// Trace lines for the text console beside the main window. Each line is flushed at once, so a
// piped or redirected console shows it as it happens.
namespace qvn {

void TraceLine(const QByteArray& line);

// Sends trace lines to sink instead of standard output (tests); an empty sink restores it.
using TraceSink = std::function<void(const QByteArray&)>;
void SetTraceSink(TraceSink sink);

} // namespace qvn
