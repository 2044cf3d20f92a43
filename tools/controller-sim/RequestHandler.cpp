#include "RequestHandler.h"

#include "FaultPlan.h"
#include "ModbusResponder.h"
#include "ReplyOutbox.h"
#include "TrafficLog.h"

namespace sim {

RequestHandler::RequestHandler(ModbusResponder& responder, FaultPlan& faults, TrafficLog& log)
    : m_responder(responder), m_faults(faults), m_log(log) {}

void RequestHandler::handle(Link link, const QByteArray& requestFrame, const QByteArray& requestPdu,
                            const Framer& framer, ReplyOutbox& outbox) {
    m_log.record(link, Traffic::Request, requestFrame);
    // A dropped reply still has its request carried out: a write the console thinks lost has
    // been stored all the same, as on a real line.
    const std::optional<QByteArray> replyPdu = m_responder.answer(requestPdu);
    if (!replyPdu)
        return;
    QByteArray reply = framer(*replyPdu);
    const ReplyTreatment treatment = m_faults.nextReply(link);
    if (treatment.drop) {
        m_log.record(link, Traffic::DroppedReply, reply);
        return;
    }
    if (treatment.corruptCrc)
        reply = WithCorruptedCrc(reply);
    if (treatment.cut) {
        outbox.sendCut(reply, treatment.delayMs);
        return;
    }
    for (int copy = 0; copy < (treatment.duplicate ? 2 : 1); ++copy)
        outbox.send(reply, treatment.delayMs, treatment.pieces);
}

} // namespace sim
