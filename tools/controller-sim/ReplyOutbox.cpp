/*
 * Queues each reply as timed pieces and writes them from one single-shot timer, strictly in queue
 * order. Because only the head is ever checked for being due, a later reply whose due time comes
 * earlier still waits behind the reply before it. send and sendCut only enqueue, then flush at
 * once when no timer is pending. sendDuePieces writes every piece that is due, logs a reply as its
 * first piece leaves, and re-arms the timer for the new head. A cut piece with a breaker set ends
 * the outbox for good.
 */
#include "ReplyOutbox.h"

#include "FaultPlan.h"
#include "TrafficLog.h"

namespace sim {

ReplyOutbox::ReplyOutbox(Link link, TrafficLog& log, Writer writer, QObject* parent, Breaker breaker)
    : QObject(parent), m_link(link), m_log(log), m_writer(std::move(writer)), m_breaker(std::move(breaker)) {
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ReplyOutbox::sendDuePieces);
    m_clock.start();
}

void ReplyOutbox::send(const QByteArray& frame, int delayMs, int pieces) {
    if (m_broken)
        return;
    // Piece i is due at start + i × PieceGapMs: with delay 50, 3 pieces and the clock at 1000, the
    // pieces are due at 1050, 1070 and 1090.
    const qint64 start = m_clock.elapsed() + delayMs;
    const QList<QByteArray> parts = SplitIntoPieces(frame, pieces);
    for (int i = 0; i < parts.size(); ++i)
        m_pieces.enqueue({parts[i], start + i * PieceGapMs, i == 0 ? frame : QByteArray()});
    // An idle timer means nothing was queued before this reply, so a zero delay leaves at once;
    // otherwise the running timer reaches this reply in turn.
    if (!m_timer.isActive())
        sendDuePieces();
}

void ReplyOutbox::sendCut(const QByteArray& frame, int delayMs) {
    if (m_broken)
        return;
    // At least one byte leaves: a 9-byte frame sends 4 bytes, and a 1-byte frame sends its 1 byte.
    const QByteArray half = frame.left(qMax<qsizetype>(1, frame.size() / 2));
    // The log gets the half that actually left, not the whole frame.
    m_pieces.enqueue({half, m_clock.elapsed() + delayMs, half, true});
    if (!m_timer.isActive())
        sendDuePieces();
}

void ReplyOutbox::sendDuePieces() {
    while (!m_pieces.isEmpty() && m_pieces.head().dueMs <= m_clock.elapsed()) {
        const Piece piece = m_pieces.dequeue();
        if (!piece.frameToLog.isEmpty())
            m_log.record(m_link, piece.cut ? Traffic::CutReply : Traffic::Reply, piece.frameToLog);
        m_writer(piece.bytes);
        // Without a breaker (the serial line) the cut half just leaves and the queued replies
        // after it still go out.
        if (piece.cut && m_breaker) {
            // The link is gone, and so is whatever was still to leave on it.
            m_broken = true;
            m_pieces.clear();
            m_breaker();
            return;
        }
    }
    if (!m_pieces.isEmpty())
        m_timer.start(int(qMax<qint64>(0, m_pieces.head().dueMs - m_clock.elapsed())));
}

} // namespace sim
