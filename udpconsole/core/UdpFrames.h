#pragma once

#include <QByteArray>
#include <QtGlobal>

// The main link's framing. Every datagram is one frame: a 4-byte magic, a 4-byte command or
// reply code, then the fields, numbers as 16-bit words high byte first. There is no checksum
// and no length field; the datagram's length is the frame's.
namespace qvn::udp {

// Command and reply codes (bytes 4-7). A reply code is its command code with another last byte.
namespace code {
inline constexpr quint32 CmdStatus = 0x00421253;
inline constexpr quint32 AckStatus = 0x00421225;
inline constexpr quint32 CmdIpSet = 0x00987654;
inline constexpr quint32 AckIpSet = 0x00987611;
inline constexpr quint32 CmdAclSet = 0x00983210;
inline constexpr quint32 AckAclSet = 0x00983211;
inline constexpr quint32 CmdAlarmSet = 0x00981234;
inline constexpr quint32 AckAlarmSet = 0x00981211;
inline constexpr quint32 CmdOperateSet = 0x00985678;
inline constexpr quint32 AckOperateSet = 0x00985611;
inline constexpr quint32 CmdLog = 0x00123456;
inline constexpr quint32 AckLog = 0x00123478;
// The firmware update's reply: its frames are the update's own, but the main link receives it.
inline constexpr quint32 AckUpdate = 0x00401810;
} // namespace code

// Sub-operations of log requests and replies (byte 10 of a request, byte 8 of a reply).
inline constexpr int LogSubCount = 1;
inline constexpr int LogSubRecord = 2;

// Lengths a reply needs before its fields are read; bytes beyond them are ignored.
namespace reply_length {
inline constexpr int Code = 8; // magic and code: any shorter datagram is no reply at all
inline constexpr int Status = 311;
inline constexpr int SettingAck = 8;
inline constexpr int UpdateAck = 12;
inline constexpr int LogSub = 9; // up to the sub byte of ACK_LOG
inline constexpr int LogCount = 11;
inline constexpr int LogRecord = 35;
} // namespace reply_length

// width bytes of value, high byte first; each byte is taken modulo 256, so IntToBytes(300, 2)
// is 01 2C and a value above 65535 keeps its low 16 bits. Signed quantities are turned into
// their 16-bit two's complement by the caller.
QByteArray IntToBytes(int value, int width);

// The first width bytes of bytes (width 1 or 2), unsigned and high byte first: FF FE gives
// 65534. Bytes missing at the end count as 0; decoders check the reply's length first.
int BytesToInt(const QByteArray& bytes, int width);

// CC CC AA AA, the first four bytes of every request.
QByteArray LinkMagic();

// The sequence number after frameSeq: it counts to 0xFFFFF and starts again at 0, and only its
// low 16 bits travel, so the wire runs 0 to 65535 and round again without a jump.
int NextFrameSeq(int frameSeq);

// Magic, CMD_STATUS, the sequence number, 00 00: 12 bytes.
QByteArray StatusRequestFrame(int frameSeq);

// Magic, command, then the payload as the settings dialog built it; no sequence number.
QByteArray SettingFrame(quint32 command, const QByteArray& payload);

// Magic, CMD_LOG, the sequence number, the sub byte and its argument (0 for the count, the
// record number for a record): 13 bytes.
QByteArray LogRequestFrame(int frameSeq, int sub, int argument);

// Bytes 4-7 of a reply; 0 for a datagram shorter than reply_length::Code.
quint32 ReplyCode(const QByteArray& reply);

} // namespace qvn::udp
