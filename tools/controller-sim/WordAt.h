#pragma once

#include <QByteArray>

namespace sim {

// The 16-bit word at bytes[at], bytes[at + 1], high byte first, as every length, register and
// value travels on both links.
inline int WordAt(const QByteArray& bytes, qsizetype at) {
    return quint8(bytes[at]) * 256 + quint8(bytes[at + 1]);
}

} // namespace sim
