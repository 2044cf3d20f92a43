#pragma once

#include "Links.h"
#include "MainState.h"

#include <functional>

// The single exit of every request: frames a PDU for the link ConnMode names and writes it.
// On the serial link the CRC follows the PDU; on TCP (any ConnMode but 0) the Modbus/TCP
// header with the next transaction id precedes it. Nothing is ever reported to the caller:
// a request that cannot be written is lost, and the scheduler's next due turn asks again.
namespace qvn {

class FrameSender {
public:
    // The TCP lamp: lime once a request was written, grey while the link is down.
    enum class Lamp { Connected, Down };
    using LampSetter = std::function<void(Lamp)>;

    FrameSender(MainState& state, SerialPortLink& serial, TcpClientLink& tcp, LampSetter lamp);

    void send(const QByteArray& pdu);

private:
    void sendTcp(const QByteArray& pdu);

    MainState& state;
    SerialPortLink& serial;
    TcpClientLink& tcp;
    LampSetter setLamp;
};

} // namespace qvn
