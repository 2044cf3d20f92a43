#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace sim {

// The UDP console's framing: one datagram per frame, the 4-byte magic, a 4-byte code, then the
// frame's own bytes. There is no length field and no checksum: the datagram's length is the frame's.
inline constexpr quint32 LinkMagic = 0xCCCCAAAA;
inline constexpr int UdpHeaderSize = 8;

// Codes as the 32-bit number of bytes 4-7, high byte first. A reply's code is its request's code
// with another last byte.
enum UdpCode : quint32 {
    CmdStatus = 0x00421253,
    AckStatus = 0x00421225,
    CmdIpSet = 0x00987654,
    AckIpSet = 0x00987611,
    CmdAclSet = 0x00983210,
    AckAclSet = 0x00983211,
    CmdAlarmSet = 0x00981234,
    AckAlarmSet = 0x00981211,
    CmdOperateSet = 0x00985678,
    AckOperateSet = 0x00985611,
    CmdLog = 0x00123456,
    AckLog = 0x00123478,
};

// The code of a datagram that starts with the magic, else nothing.
std::optional<quint32> RequestCode(const QByteArray& datagram);

// Magic and code, the start of every frame the controller sends.
QByteArray UdpHeader(quint32 code);

// value as a 16-bit word, high byte first; only its low 16 bits count.
void AppendWord(QByteArray& bytes, int value);

} // namespace sim
