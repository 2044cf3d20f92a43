#pragma once

#include "Link.h"

#include <QByteArray>
#include <QList>

namespace sim {

// What happens to one reply on its way out.
struct ReplyTreatment {
    bool drop = false;
    bool corruptCrc = false;
    int delayMs = 0;
    int pieces = 1;
    bool duplicate = false; // sent twice, the copy right after the reply
    bool cut = false;       // only its first half leaves, then the link breaks
};

// The faults a test asks for, so that the console's retries, time-outs and reassembly can be
// exercised against a controller that misbehaves on purpose. Drops, duplicates and CRC corruption
// are one-shot (they apply to the next replies and are used up); delay, split and the periodic CRC
// corruption apply to every reply until changed.
class FaultPlan {
public:
    void dropNextReplies(int count) { m_dropsLeft = count; }
    void setDelayMs(int ms) { m_delayMs = ms; }
    // Only the serial link has a CRC; TCP replies leave this pending.
    void corruptNextRtuCrc() { m_corruptPending = true; }
    void setPieces(int pieces) { m_pieces = pieces; }
    // As a line echo or a repeating modem does: the console must take the copy for no new reply.
    void duplicateNextReplies(int count) { m_duplicatesLeft = count; }
    // A line that breaks while a reply is on it: the next Modbus reply (RTU or TCP) is cut after
    // its first half.
    void cutNextReply() { m_cutPending = true; }
    // A noisy line: every everyth RTU reply sent goes out with a wrong CRC (0: none).
    void corruptEveryRtuCrc(int every) {
        m_corruptEvery = every;
        m_rtuRepliesSinceCorrupt = 0;
    }

    // The treatment of the next reply on link; uses up a pending drop, or else a pending duplicate
    // and corruption.
    ReplyTreatment nextReply(Link link);

private:
    int m_dropsLeft = 0;
    int m_delayMs = 0;
    bool m_corruptPending = false;
    int m_pieces = 1;
    int m_duplicatesLeft = 0;
    bool m_cutPending = false;
    int m_corruptEvery = 0;
    int m_rtuRepliesSinceCorrupt = 0;
};

// frame cut into pieces of near-equal sizes (the earlier ones one byte longer when it does not
// divide evenly), each at least one byte; never more pieces than bytes.
QList<QByteArray> SplitIntoPieces(const QByteArray& frame, int pieces);

// An RTU frame with the low byte of its CRC inverted, so that the CRC check fails.
QByteArray WithCorruptedCrc(const QByteArray& rtuFrame);

} // namespace sim
