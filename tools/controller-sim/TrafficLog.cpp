/*
 * Formats each frame as one timestamped hex line and appends it to an optional file; record writes
 * nothing until open has succeeded.
 */
#include "TrafficLog.h"

namespace sim {

namespace {
const char* DirectionText(Traffic traffic) {
    switch (traffic) {
    case Traffic::Request:
        return "<";
    case Traffic::Reply:
        return ">";
    case Traffic::DroppedReply:
        return "> dropped";
    case Traffic::CutReply:
        return "> cut";
    }
    // Reached only for a value outside the four enumerators, since the switch returns for each of
    // them.
    return "?";
}
} // namespace

QString TrafficLogLine(const QTime& time, Link link, Traffic traffic, const QByteArray& frame) {
    // For example, frame bytes 0x01 0xab become "01 AB": toHex with a blank separator, then
    // upper-cased.
    return QStringLiteral("%1 %2 %3 %4")
        .arg(time.toString(QStringLiteral("hh:mm:ss.zzz")), QLatin1String(LinkName(link)),
             QLatin1String(DirectionText(traffic)), QString::fromLatin1(frame.toHex(' ').toUpper()));
}

bool TrafficLog::open(const QString& path, QString* error) {
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        *error = QStringLiteral("cannot open log file %1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

void TrafficLog::record(Link link, Traffic traffic, const QByteArray& frame) {
    if (!m_file.isOpen())
        return;
    m_file.write((TrafficLogLine(QTime::currentTime(), link, traffic, frame) + QLatin1Char('\n')).toLatin1());
    // Flushing after each line lets a reader tailing the file see it at once.
    m_file.flush();
}

} // namespace sim
