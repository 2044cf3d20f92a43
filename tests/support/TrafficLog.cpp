/*
 * Parses the simulator's traffic log into frames. It keeps requests, whole replies and cut
 * replies, and skips dropped replies and lines with fewer than four words. A file that cannot be
 * opened gives an empty list.
 */
#include "TrafficLog.h"

#include <QFile>
#include <QTime>

namespace qvn::test {

QList<LoggedFrame> ReadTrafficLog(const QString& path) {
    QList<LoggedFrame> frames;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return frames;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        // "hh:mm:ss.zzz LINK DIR HEX"
        const QList<QByteArray> words = raw.simplified().split(' ');
        if (words.size() < 4)
            continue;
        LoggedFrame frame;
        // A "cut" marker takes word 3, so a cut frame's bytes start at word 4.
        frame.request = words[2] == "<";
        frame.cut = words[2] == ">" && words[3] == "cut";
        frame.reply = words[2] == ">" && words[3] != "dropped" && !frame.cut;
        if (!frame.request && !frame.reply && !frame.cut)
            continue;
        for (qsizetype i = frame.cut ? 4 : 3; i < words.size(); ++i)
            frame.bytes.append(char(words[i].toInt(nullptr, 16)));
        // msOfDay stays -1 when the time stamp does not parse.
        if (const QTime at = QTime::fromString(QString::fromLatin1(words[0]), QStringLiteral("hh:mm:ss.zzz"));
            at.isValid())
            frame.msOfDay = at.msecsSinceStartOfDay();
        frames.append(frame);
    }
    return frames;
}

} // namespace qvn::test
