// How the simulator starts, or refuses to, from its command line.
#include "SimSession.h"

#include "tools/controller-sim/ControlInterpreter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUdpSocket>

#include <algorithm>

namespace sim::test {
namespace {

// Alone, --udp opens no TCP side: a TCP line would come first.
TEST(CommandLineEndToEnd, UdpAloneIsReportedWithThePortChosen) {
    SimProcess process;
    // Port 0 lets the system pick a free port; the pattern then requires the real, nonzero port in
    // the first output line.
    ASSERT_TRUE(process.start({QStringLiteral("--udp"), QStringLiteral("127.0.0.79:0")}, 1));
    const QRegularExpression expected(QStringLiteral("^UDP on 127\\.0\\.0\\.79:([1-9]\\d*)$"));
    EXPECT_TRUE(expected.match(process.outputLines().value(0)).hasMatch())
        << process.outputLines().value(0).toStdString();
}

TEST(CommandLineEndToEnd, UdpPortInUseIsReportedWithExitCodeOne) {
    // Binding port 0 here takes a free UDP port, which is then handed to the simulator so that its
    // own bind fails.
    const QHostAddress address(QStringLiteral("127.0.0.79"));
    QUdpSocket occupant;
    ASSERT_TRUE(occupant.bind(address, 0));
    SimProcess process;
    ASSERT_TRUE(process.runToEnd(
        {QStringLiteral("--udp"), QStringLiteral("127.0.0.79:%1").arg(occupant.localPort())}));
    EXPECT_EQ(process.process().exitCode(), 1);
    EXPECT_TRUE(process.errorText().startsWith(QStringLiteral("controller-sim: cannot bind UDP 127.0.0.79:")))
        << process.errorText().toStdString();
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
    // A plain file sits where the RTU link would be created; the run must fail, name the path in
    // its error and leave the file's contents as they were.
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
    // A symlink to a path that does not exist stands at the port path before start. The simulator
    // must replace it with a link to its new pseudo-terminal, whose device path the first output
    // line names.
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
    // The expected line uses session 75's loopback address and the port the session reports.
    EXPECT_EQ(session.process().outputLines().value(0),
              QStringLiteral("TCP on 127.0.0.75:%1").arg(session.tcpPort()));
}

TEST(CommandLineEndToEnd, HelpDescribesTheOptions) {
    SimProcess process;
    ASSERT_TRUE(process.runToEnd({QStringLiteral("--help")}));
    EXPECT_EQ(process.process().exitCode(), 0);
    const QString help = process.outputLines().join(QLatin1Char('\n'));
    // Each option only has to appear somewhere in the joined help text.
    for (const char* option :
         {"--rtu", "--tcp", "--udp", "--log", "--drop", "--delay", "--corrupt-crc", "--split"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
}

// Every command the simulator takes on standard input has a line of its own in the help, taken
// from the interpreter's table: a command added there is in the help too.
TEST(CommandLineEndToEnd, HelpNamesEveryRunTimeCommand) {
    SimProcess process;
    ASSERT_TRUE(process.runToEnd({QStringLiteral("--help")}));
    EXPECT_EQ(process.process().exitCode(), 0);
    const QStringList lines = process.outputLines();
    for (const ControlCommand& command : ControlInterpreter::commands()) {
        // Trimming removes the trailing space for a command that takes no arguments.
        const QString synopsis = (command.name + QLatin1Char(' ') + command.arguments).trimmed();
        const auto listed = std::find_if(lines.begin(), lines.end(), [&](const QString& line) {
            // simplified() collapses the alignment spaces. The required space after the synopsis
            // keeps a command whose name is the start of a longer one from matching that longer
            // command's line.
            return line.simplified().startsWith(synopsis + QLatin1Char(' '));
        });
        ASSERT_NE(listed, lines.end()) << synopsis.toStdString();
        // The meaning must be on the same help line as the synopsis.
        EXPECT_TRUE(listed->contains(command.meaning)) << listed->toStdString();
    }
}

} // namespace
} // namespace sim::test
