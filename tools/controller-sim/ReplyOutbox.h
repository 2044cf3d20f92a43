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

    // Time between the pieces of a split reply: long enough that they reach the reader in
    // separate reads, short enough that the console's reply time-out never notices.
    static constexpr int PieceGapMs = 20;

    ReplyOutbox(Link link, TrafficLog& log, Writer writer, QObject* parent = nullptr);

    void send(const QByteArray& frame, int delayMs, int pieces);

private:
    struct Piece {
        QByteArray bytes;
        qint64 dueMs = 0;
        QByteArray frameToLog; // set on the first piece of each reply only
    };

    void sendDuePieces();

    Link m_link;
    TrafficLog& m_log;
    Writer m_writer;
    QQueue<Piece> m_pieces;
    QTimer m_timer;
    QElapsedTimer m_clock;
};

} // namespace sim
