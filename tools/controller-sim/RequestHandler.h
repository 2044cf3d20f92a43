#pragma once

#include "Link.h"

#include <QByteArray>
#include <functional>

namespace sim {

class FaultPlan;
class ModbusResponder;
class ReplyOutbox;
class TrafficLog;

// What every link does with a request it has cut out of its stream: log it, answer it, put the
// faults on the reply, and hand it to the link's outbox. The link only knows its own framing.
class RequestHandler {
public:
    // Frames a reply PDU for the link (CRC, or the Modbus/TCP header with the request's id).
    using Framer = std::function<QByteArray(const QByteArray& replyPdu)>;

    RequestHandler(ModbusResponder& responder, FaultPlan& faults, TrafficLog& log);

    void handle(Link link, const QByteArray& requestFrame, const QByteArray& requestPdu, const Framer& framer,
                ReplyOutbox& outbox);

private:
    ModbusResponder& m_responder;
    FaultPlan& m_faults;
    TrafficLog& m_log;
};

} // namespace sim
