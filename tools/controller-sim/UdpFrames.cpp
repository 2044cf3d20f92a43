/*
 * Reads and writes the big-endian fields of the UDP console frame.
 */
#include "UdpFrames.h"

#include <QtEndian>

namespace sim {

namespace {
void AppendLong(QByteArray& bytes, quint32 value) {
    char big[4];
    qToBigEndian(value, big);
    bytes.append(big, 4);
}
} // namespace

std::optional<quint32> RequestCode(const QByteArray& datagram) {
    // The length is checked first, so both 4-byte reads stay within the datagram.
    if (datagram.size() < UdpHeaderSize || qFromBigEndian<quint32>(datagram.constData()) != LinkMagic)
        return std::nullopt;
    return qFromBigEndian<quint32>(datagram.constData() + 4);
}

QByteArray UdpHeader(quint32 code) {
    QByteArray header;
    AppendLong(header, LinkMagic);
    AppendLong(header, code);
    return header;
}

void AppendWord(QByteArray& bytes, int value) {
    // For example, 0x12345 appends 0x23 then 0x45; the higher bits are masked off.
    bytes.append(char((value >> 8) & 0xFF)).append(char(value & 0xFF));
}

} // namespace sim
