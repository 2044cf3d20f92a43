#pragma once

#include "Link.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTime>

namespace sim {

enum class Traffic { Request, Reply, DroppedReply, CutReply };

// One line of the traffic log: "hh:mm:ss.zzz LINK DIR HEX", DIR "<" for a request in, ">" for a
// reply out, "> dropped" for a reply a fault kept back, "> cut" for the part of a reply that left
// before a fault broke the link; HEX is the frame exactly as it went over
// the link, upper-case byte pairs separated by single blanks.
QString TrafficLogLine(const QTime& time, Link link, Traffic traffic, const QByteArray& frame);

// The frames the simulator saw and sent, appended to a file one line each and flushed at once, so
// a test (or an operator with tail -f) reads them while the simulator runs. Without a file nothing
// is written.
class TrafficLog {
public:
    bool open(const QString& path, QString* error);
    void record(Link link, Traffic traffic, const QByteArray& frame);

private:
    QFile m_file;
};

} // namespace sim
