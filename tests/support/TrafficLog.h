#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The simulator's traffic log (--log FILE), one line a frame: "hh:mm:ss.zzz LINK DIR HEX", the
// witness of what went over a link.
namespace qvn::test {

struct LoggedFrame {
    bool request = false;
    bool reply = false; // a whole reply that went out (not dropped, not cut)
    bool cut = false;   // the part of a reply that left before the link broke
    QByteArray bytes;
    int msOfDay = -1; // when the simulator logged it
};

QList<LoggedFrame> ReadTrafficLog(const QString& path);

} // namespace qvn::test
