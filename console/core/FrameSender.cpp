#include "FrameSender.h"

#include "ModbusFrame.h"

namespace qvn {

FrameSender::FrameSender(MainState& state, SerialPortLink& serial, TcpClientLink& tcp, LampSetter lamp)
    : state(state), serial(serial), tcp(tcp), setLamp(std::move(lamp)) {}

void FrameSender::send(const QByteArray& pdu) {
    if (pdu.size() < 2)
        return;
    if (state.ConnMode == ConnSerial) {
        // A port that is closed or fails the write simply loses the request.
        serial.write(RtuFrame(pdu));
        RequestSent(state.Awaited, pdu);
        return;
    }
    sendTcp(pdu);
}

void FrameSender::sendTcp(const QByteArray& pdu) {
    if (tcp.isConnected()) {
        state.TransactionId = NextTransactionId(quint16(state.TransactionId));
        state.LastFunction = quint8(pdu[1]);
        tcp.write(TcpFrame(quint16(state.TransactionId), pdu));
        RequestSent(state.Awaited, pdu);
        setLamp(Lamp::Connected);
        return;
    }
    // A connect is already waiting (this call came from a timer that ran during it): drop the
    // request. Queuing it would send stale requests later; starting a second connect would
    // abort the first, so a slow connect could never complete.
    if (tcp.isConnecting())
        return;
    setLamp(Lamp::Down);
    tcp.disconnectFromHost();
    tcp.connectToHost(); // a failure is absorbed: the next due turn tries again
}

} // namespace qvn
