/*
 * Serial client link for the end-to-end tests. The constructor only names the port, and open()
 * sets 115200 8N1 with no flow control before opening it read-write. Requests go out as RTU frames
 * with their CRC appended. Each chunk that arrives goes to the ClientLink base through received(),
 * and the base cuts replies out of its buffer using frameLength(), which is ReplyLength().
 * unwrap() checks a reply's CRC and strips it to leave the PDU.
 */
#include "RtuClientLink.h"

#include "console/core/ModbusFrame.h"
#include "tools/controller-sim/WordAt.h"

namespace sim::test {

RtuClientLink::RtuClientLink(const QString& portPath) {
    m_port.setPortName(portPath);
    // readyRead can fire with part of a reply or with several replies, so every byte read goes to
    // received() and framing is left to the base.
    QObject::connect(&m_port, &QSerialPort::readyRead, [this] { received(m_port.readAll()); });
}

::testing::AssertionResult RtuClientLink::open() {
    m_port.setBaudRate(115200);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite))
        return ::testing::AssertionFailure() << "cannot open " << m_port.portName().toStdString() << ": "
                                             << m_port.errorString().toStdString();
    return ::testing::AssertionSuccess();
}

void RtuClientLink::sendRequest(const QByteArray& pdu) {
    sendRaw(qvn::RtuFrame(pdu));
}

void RtuClientLink::sendRaw(const QByteArray& bytes) {
    m_port.write(bytes);
    m_port.flush();
}

::testing::AssertionResult RtuClientLink::unwrap(const QByteArray& frame, QByteArray* pdu) {
    if (!qvn::RtuCrcMatches(frame))
        return ::testing::AssertionFailure() << "bad CRC in " << frame.toHex(' ').constData();
    *pdu = frame.chopped(2);
    return ::testing::AssertionSuccess();
}

// Returns 0 while too few bytes are buffered to know the length. For "01 04 02 …" it is 3 + 2 + 2
// = 7. For an own-function reply "01 47 00 02 …" the length word at offset 2 gives 4 + 2 + 2 = 8.
int RtuClientLink::ReplyLength(const QByteArray& buffered) {
    constexpr int Crc = 2;
    if (buffered.size() < 2)
        return 0;
    const quint8 function = quint8(buffered[1]);
    // The exception bit is tested before the function codes, so an exception to 04 or 06 is still
    // 5 bytes.
    if (function & 0x80)
        return 3 + Crc;
    if (function == qvn::FC_WRITE_SINGLE)
        return 6 + Crc;
    if (function == qvn::FC_READ_INPUT)
        return buffered.size() < 3 ? 0 : 3 + quint8(buffered[2]) + Crc;
    return buffered.size() < 4 ? 0 : 4 + WordAt(buffered, 2) + Crc;
}

} // namespace sim::test
