/*
 * Checks the simulator's traffic log. A line holds the time with milliseconds, the link, < for a
 * request or > for a reply, "dropped" before a reply that was not sent, and then the bytes in
 * upper-case hex. Opening a log appends to an existing file, and each record is written through at
 * once.
 */
#include "Hex.h"

#include "tools/controller-sim/TrafficLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace sim {
namespace {

TEST(TrafficLogTest, LineShowsTimeLinkDirectionAndFrame) {
    const QTime time(14, 2, 1, 250);
    EXPECT_EQ(TrafficLogLine(time, Link::Rtu, Traffic::Request, Hex("01 04 00 01 00 7f e0 2a")),
              QStringLiteral("14:02:01.250 rtu < 01 04 00 01 00 7F E0 2A"));
    EXPECT_EQ(TrafficLogLine(QTime(9, 0, 0, 5), Link::Tcp, Traffic::Reply, Hex("00 01 00 00 00 03 01 84 03")),
              QStringLiteral("09:00:00.005 tcp > 00 01 00 00 00 03 01 84 03"));
    EXPECT_EQ(TrafficLogLine(time, Link::Tcp, Traffic::DroppedReply, Hex("00 0a")),
              QStringLiteral("14:02:01.250 tcp > dropped 00 0A"));
}

TEST(TrafficLogTest, AppendsToWhatIsThere) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("traffic.log"));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier run\n");
    }
    TrafficLog log;
    QString error;
    ASSERT_TRUE(log.open(path, &error)) << error.toStdString();
    log.record(Link::Rtu, Traffic::Request, Hex("01 11 C0 2C"));

    // Flushed at once: readable while the log is still open.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // split keeps the empty piece after the last newline, so two lines give three pieces.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "earlier run");
    EXPECT_TRUE(lines[1].endsWith(" rtu < 01 11 C0 2C")) << lines[1].constData();
}

} // namespace
} // namespace sim
