#pragma once

#include "Links.h"
#include "MainState.h"

#include <functional>

// The single exit of every request: frames a PDU for the link ConnMode names and writes it.
// On the serial link the CRC follows the PDU; on TCP (any ConnMode but 0) the Modbus/TCP
// header with the next transaction id precedes it. Every request takes the link until its
// answer or the end of its wait (RequestOnLink.h). Nothing is ever reported to the caller: a
// request that cannot be written is lost, waits as if its answer were lost, and is asked again
// when its wait has run out (a setting ends with its failure box).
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
