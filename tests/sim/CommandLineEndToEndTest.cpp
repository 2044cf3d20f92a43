// How the simulator starts, or refuses to, from its command line.
#include "SimSession.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

namespace sim::test {
namespace {

TEST(CommandLineEndToEnd, UdpIsNotAvailableYet) {
    SimProcess process;
    ASSERT_TRUE(process.runToEnd({QStringLiteral("--udp"), QStringLiteral("127.0.0.71:1000")}));
    EXPECT_EQ(process.process().exitCode(), 2);
    EXPECT_EQ(process.errorText().trimmed(), QStringLiteral("controller-sim: --udp is not available yet"));
}

TEST(CommandLineEndToEnd, PortInUseIsReportedWithExitCodeOne) {
    const QHostAddress address(QStringLiteral("127.0.0.72"));
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(address, 0));
    SimProcess process;
    ASSERT_TRUE(process.runToEnd(
        {QStringLiteral("--tcp"), QStringLiteral("127.0.0.72:%1").arg(occupant.serverPort())}));
    EXPECT_EQ(process.process().exitCode(), 1);
    EXPECT_TRUE(process.errorText().startsWith(QStringLiteral("controller-sim: ")))
        << process.errorText().toStdString();
}

TEST(CommandLineEndToEnd, AFileInTheLinksPlaceIsLeftAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ttySIM73"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    file.close();

    SimProcess process;
    ASSERT_TRUE(process.runToEnd({QStringLiteral("--rtu"), path}));
    EXPECT_EQ(process.process().exitCode(), 1);
    EXPECT_TRUE(process.errorText().contains(path)) << process.errorText().toStdString();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "keep me");
}

TEST(CommandLineEndToEnd, AStaleLinkIsReplaced) {
    SimSession session(74);
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/ttyOLD"), session.portPath()));
    ASSERT_TRUE(session.start({LinkKind::Rtu}));
    const QString line = session.process().outputLines().value(0);
    const QRegularExpression expected(QStringLiteral("^RTU on %1 \\(device (/dev/pts/\\d+)\\)$")
                                          .arg(QRegularExpression::escape(session.portPath())));
    const QRegularExpressionMatch match = expected.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    EXPECT_EQ(QFile::symLinkTarget(session.portPath()), match.captured(1));
}

TEST(CommandLineEndToEnd, TcpLinkIsReported) {
    SimSession session(75);
    ASSERT_TRUE(session.start({LinkKind::Tcp}));
    EXPECT_EQ(session.process().outputLines().value(0),
              QStringLiteral("TCP on 127.0.0.75:%1").arg(session.tcpPort()));
}

TEST(CommandLineEndToEnd, HelpDescribesTheOptions) {
    SimProcess process;
    ASSERT_TRUE(process.runToEnd({QStringLiteral("--help")}));
    EXPECT_EQ(process.process().exitCode(), 0);
    const QString help = process.outputLines().join(QLatin1Char('\n'));
    for (const char* option :
         {"--rtu", "--tcp", "--udp", "--log", "--drop", "--delay", "--corrupt-crc", "--split"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

} // namespace
} // namespace sim::test
