#pragma once

#include "Link.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QQueue>
#include <QTimer>
#include <functional>

namespace sim {

class TrafficLog;

// The way out of one link connection. Replies leave in the order they were answered, each not
// before its due time, and in the pieces a fault asks for; a delayed or split reply therefore
// never overtakes or interleaves with the one before it. Each reply is logged as its first piece
// leaves.
class ReplyOutbox : public QObject {
    Q_OBJECT
public:
    using Writer = std::function<void(const QByteArray&)>;
    // Breaks the link after a cut reply (TCP closes its connection); empty where the line simply
    // goes quiet (a serial line loses the rest of the frame).
    using Breaker = std::function<void()>;

    // Time between the pieces of a split reply: long enough that they reach the reader in
    // separate reads, short enough that the console's reply time-out never notices.
    static constexpr int PieceGapMs = 20;

    ReplyOutbox(Link link, TrafficLog& log, Writer writer, QObject* parent = nullptr, Breaker breaker = {});

    void send(const QByteArray& frame, int delayMs, int pieces);
    // Only the first half of frame leaves (logged as cut), then the link breaks.
    void sendCut(const QByteArray& frame, int delayMs);

private:
    struct Piece {
        QByteArray bytes;
        qint64 dueMs = 0;
        QByteArray frameToLog; // set on the first piece of each reply only
        bool cut = false;      // the first half of a cut reply: the link breaks after it
    };

    void sendDuePieces();

    Link m_link;
    TrafficLog& m_log;
    Writer m_writer;
    Breaker m_breaker;
    bool m_broken = false; // broken by a cut reply: nothing more leaves
    QQueue<Piece> m_pieces;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace sim
