#include "FrameSender.h"

#include "ModbusFrame.h"
#include "RequestOnLink.h"

namespace qvn {

FrameSender::FrameSender(MainState& state, SerialPortLink& serial, TcpClientLink& tcp, LampSetter lamp)
    : state(state), serial(serial), tcp(tcp), setLamp(std::move(lamp)) {}

void FrameSender::send(const QByteArray& pdu) {
    if (pdu.size() < 2)
        return;
    // The link is taken before anything is written: a TCP connect below runs the event loop, and
    // a scheduler tick meanwhile must find the link taken.
    RequestWritten(state, pdu);
    if (state.ConnMode == ConnSerial) {
        // A port that is closed or fails the write simply loses the request.
        serial.write(RtuFrame(pdu));
        return;
    }
    sendTcp(pdu);
}

void FrameSender::sendTcp(const QByteArray& pdu) {
    if (tcp.isConnected()) {
        state.TransactionId = NextTransactionId(quint16(state.TransactionId));
        state.LastFunction = quint8(pdu[1]);
        SentWithTransaction(state.Awaited, state.TransactionId);
        tcp.write(TcpFrame(quint16(state.TransactionId), pdu));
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
