/*
 * Works out each reply's faults from the plan's counters and flags, and gives the helpers that
 * split a frame and spoil its CRC. nextReply copies the standing delay and piece count first. A
 * pending drop then returns at once, leaving duplicates, corruption and a cut pending for later
 * replies.
 */
#include "FaultPlan.h"

#include <QtGlobal>

namespace sim {

ReplyTreatment FaultPlan::nextReply(Link link) {
    ReplyTreatment treatment;
    treatment.delayMs = m_delayMs;
    treatment.pieces = m_pieces;
    if (m_dropsLeft > 0) {
        --m_dropsLeft;
        treatment.drop = true;
        return treatment;
    }
    if (m_duplicatesLeft > 0) {
        --m_duplicatesLeft;
        treatment.duplicate = true;
    }
    if (link == Link::Rtu && m_corruptPending) {
        m_corruptPending = false;
        treatment.corruptCrc = true;
    }
    // With every = 3, the third, sixth and later RTU replies are corrupted; dropped replies return
    // earlier and do not advance the counter.
    if (link == Link::Rtu && m_corruptEvery > 0 && ++m_rtuRepliesSinceCorrupt >= m_corruptEvery) {
        m_rtuRepliesSinceCorrupt = 0;
        treatment.corruptCrc = true;
    }
    // A UDP reply leaves a pending cut for the next RTU or TCP reply.
    if (link != Link::Udp && m_cutPending) {
        m_cutPending = false;
        treatment.cut = true;
        treatment.duplicate = false; // nothing of it is left to send again
    }
    return treatment;
}

QList<QByteArray> SplitIntoPieces(const QByteArray& frame, int pieces) {
    const int size = int(frame.size());
    const int count = qBound(1, pieces, qMax(1, size));
    QList<QByteArray> result;
    int at = 0;
    for (int i = 0; i < count; ++i) {
        // e.g. 10 bytes in 3 pieces gives lengths 4, 3, 3.
        const int length = size / count + (i < size % count ? 1 : 0);
        result.append(frame.mid(at, length));
        at += length;
    }
    return result;
}

QByteArray WithCorruptedCrc(const QByteArray& rtuFrame) {
    QByteArray corrupted = rtuFrame;
    // A frame under two bytes comes back unchanged.
    if (corrupted.size() >= 2)
        corrupted[corrupted.size() - 2] = char(~quint8(corrupted[corrupted.size() - 2]));
    return corrupted;
}

} // namespace sim
