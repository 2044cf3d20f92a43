#pragma once

#include <QString>

namespace sim {

// Puts the terminal on fd into the controller's line settings: raw bytes, 115200 8N1, no flow
// control, no modem lines (CLOCAL), so that nothing the line carries is translated or echoed.
bool MakeRawSerialLine(int fd);

// "what: the system's text for errno".
QString SystemError(const QString& what);

} // namespace sim
