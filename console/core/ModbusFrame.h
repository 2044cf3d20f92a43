#pragma once

#include <QByteArray>
#include <QtGlobal>

// Request and reply framing of the controller link. A "PDU" here starts with the unit
// address: 01, function code, data. On the serial link the CRC-16 follows it (low byte
// first); on TCP the 6-byte Modbus/TCP header precedes it.
namespace qvn {

inline constexpr quint8 UnitAddress = 0x01;

// The controller's own functions (CmdFrame layout: 01, function, 16-bit length, data).
inline constexpr quint8 FC_READ_INPUT = 0x04;
inline constexpr quint8 FC_WRITE_SINGLE = 0x06;
inline constexpr quint8 FC_LOG = 0x41;
inline constexpr quint8 FC_RECT = 0x44;
inline constexpr quint8 FC_NETWORK = 0x47;
inline constexpr quint8 FC_CONFIG = 0x64;

// The longest own-function reply, from its unit address through its data: the 4-byte head
// (unit, function, 16-bit length) and at most 596 data bytes.
inline constexpr int OwnReplyLimit = 600;

// A data byte argument of SendCommand with this value is left out of the frame.
inline constexpr int AbsentByte = 255;

// CRC-16/MODBUS (init 0xFFFF, reflected polynomial 0xA001, no final XOR) of the first
// count bytes of data; count 0 gives 0xFFFF.
quint16 Crc16(const QByteArray& data, int count);
inline quint16 Crc16(const QByteArray& data) {
    return Crc16(data, int(data.size()));
}

// value div 256 and value mod 256, each cut to its low 8 bits: the 16-bit value high byte first.
QByteArray IntToBytes(int value);

// 01 04 start count
QByteArray ReadInputPdu(int startRegister, int count);
// 01 06 register value
QByteArray WriteSinglePdu(int reg, int value);
// 01 function 00 n d1 [d2] [d3]: d2 and d3 are left out when they equal AbsentByte; a d3
// without d2 takes d2's place.
QByteArray CommandPdu(int function, int d1, int d2, int d3);
// address function 00 L kind subOperation [index high, index low]: the index is sent only
// when subOperation is not 1.
QByteArray BlockCommandPdu(int address, int function, int kind, int subOperation, int index);

// The serial frame: PDU followed by its CRC, low byte first.
QByteArray RtuFrame(const QByteArray& pdu);
// True when the last two bytes of frame are the CRC of the bytes before them.
bool RtuCrcMatches(const QByteArray& frame);

// The Modbus/TCP frame: transaction id, protocol 00 00, PDU length, then the PDU.
QByteArray TcpFrame(quint16 transactionId, const QByteArray& pdu);
// Transaction ids count 1, 2, ... 0xFFFF, 0, 1 ...
inline quint16 NextTransactionId(quint16 id) {
    return quint16(id + 1);
}

} // namespace qvn
