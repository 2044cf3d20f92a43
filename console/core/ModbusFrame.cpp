/*
 * Builds controller requests as PDUs (unit address, function, data) and wraps them for the serial
 * link with a CRC-16 or for TCP with the Modbus/TCP header. It also checks the CRC of a received
 * serial frame, and IntToBytes supplies every 16-bit field high byte first.
 */
#include "ModbusFrame.h"

namespace qvn {

quint16 Crc16(const QByteArray& data, int count) {
    quint16 crc = 0xFFFF;
    // The loop stops at count or at the end of data, whichever comes first, so a count past the
    // size reads no further.
    for (int i = 0; i < count && i < data.size(); ++i) {
        crc ^= quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? quint16((crc >> 1) ^ 0xA001) : quint16(crc >> 1);
    }
    return crc;
}

QByteArray IntToBytes(int value) {
    QByteArray bytes(2, '\0');
    bytes[0] = char((value / 256) & 0xFF);
    bytes[1] = char((value % 256) & 0xFF);
    return bytes;
}

QByteArray ReadInputPdu(int startRegister, int count) {
    QByteArray pdu;
    pdu.append(char(UnitAddress)).append(char(FC_READ_INPUT));
    return pdu + IntToBytes(startRegister) + IntToBytes(count);
}

QByteArray WriteSinglePdu(int reg, int value) {
    QByteArray pdu;
    pdu.append(char(UnitAddress)).append(char(FC_WRITE_SINGLE));
    return pdu + IntToBytes(reg) + IntToBytes(value);
}

QByteArray CommandPdu(int function, int d1, int d2, int d3) {
    QByteArray data;
    data.append(char(d1 & 0xFF));
    // The first data byte is always sent: CommandPdu(0x64, 1, 255, 255) gives 01 64 00 01 01.
    if (d2 != AbsentByte)
        data.append(char(d2 & 0xFF));
    if (d3 != AbsentByte)
        data.append(char(d3 & 0xFF));
    QByteArray pdu;
    pdu.append(char(UnitAddress)).append(char(function & 0xFF));
    return pdu + IntToBytes(int(data.size())) + data;
}

QByteArray BlockCommandPdu(int address, int function, int kind, int subOperation, int index) {
    QByteArray data;
    data.append(char(kind & 0xFF)).append(char(subOperation & 0xFF));
    // Sub-operation 1 gives the length field 00 02, any other gives 00 04 with the index after the
    // two selector bytes.
    if (subOperation != 1)
        data += IntToBytes(index);
    QByteArray pdu;
    pdu.append(char(address & 0xFF)).append(char(function & 0xFF));
    return pdu + IntToBytes(int(data.size())) + data;
}

QByteArray RtuFrame(const QByteArray& pdu) {
    const quint16 crc = Crc16(pdu);
    QByteArray frame = pdu;
    // The low byte comes first, unlike every other 16-bit field of the frame.
    frame.append(char(crc & 0xFF)).append(char(crc >> 8));
    return frame;
}

bool RtuCrcMatches(const QByteArray& frame) {
    const int n = int(frame.size());
    // Fewer than three bytes cannot hold at least one byte before a two-byte CRC.
    if (n < 3)
        return false;
    const quint16 crc = Crc16(frame, n - 2);
    return quint8(frame[n - 2]) == (crc & 0xFF) && quint8(frame[n - 1]) == (crc >> 8);
}

QByteArray TcpFrame(quint16 transactionId, const QByteArray& pdu) {
    QByteArray frame = IntToBytes(transactionId);
    // The length field that follows counts the whole PDU, unit address included.
    frame.append('\0').append('\0');
    return frame + IntToBytes(int(pdu.size())) + pdu;
}

} // namespace qvn
