#include "tools/controller-sim/SimOptions.h"

#include <gtest/gtest.h>

// Command lines print as typed, in the test list and in failures.
inline void PrintTo(const QStringList& arguments, std::ostream* os) {
    *os << arguments.join(QLatin1Char(' ')).toStdString();
}

namespace sim {
namespace {

// The argument list is taken by value so prepending the program name leaves the caller's list
// untouched.
SimOptionsParse Parse(QStringList arguments) {
    arguments.prepend(QStringLiteral("controller-sim"));
    return ParseSimOptions(arguments);
}

// The default fills only the TCP side; both RTU paths stay empty and UDP stays unset.
TEST(SimOptionsTest, WithoutLinksListensOnTheDefaultTcpAddress) {
    const SimOptionsParse parsed = Parse({});
    ASSERT_TRUE(parsed.options.has_value());
    ASSERT_TRUE(parsed.options->tcp.has_value());
    EXPECT_EQ(parsed.options->tcp->address, QHostAddress(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(parsed.options->tcp->port, 502);
    EXPECT_TRUE(parsed.options->rtuPath.isEmpty());
    EXPECT_TRUE(parsed.options->rtuDevicePath.isEmpty());
    EXPECT_FALSE(parsed.options->udp.has_value());
}

TEST(SimOptionsTest, RtuAloneHasNoTcpSide) {
    const SimOptionsParse parsed = Parse({QStringLiteral("--rtu"), QStringLiteral("/tmp/ttySIM")});
    ASSERT_TRUE(parsed.options.has_value());
    EXPECT_EQ(parsed.options->rtuPath, QStringLiteral("/tmp/ttySIM"));
    EXPECT_FALSE(parsed.options->tcp.has_value());
}

TEST(SimOptionsTest, RtuDeviceAloneHasNoTcpSide) {
    const SimOptionsParse parsed = Parse({QStringLiteral("--rtu-device"), QStringLiteral("/dev/ttyUSB0")});
    // The parse message is printed on failure, so a refused command line shows why.
    ASSERT_TRUE(parsed.options.has_value()) << parsed.message.toStdString();
    EXPECT_EQ(parsed.options->rtuDevicePath, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(parsed.options->rtuPath.isEmpty());
    EXPECT_FALSE(parsed.options->tcp.has_value());
}

TEST(SimOptionsTest, UdpAloneHasNoOtherSide) {
    const SimOptionsParse parsed = Parse({QStringLiteral("--udp"), QStringLiteral("127.0.0.5:8192")});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.message.toStdString();
    ASSERT_TRUE(parsed.options->udp.has_value());
    EXPECT_EQ(parsed.options->udp->address, QHostAddress(QStringLiteral("127.0.0.5")));
    EXPECT_EQ(parsed.options->udp->port, 8192);
    EXPECT_FALSE(parsed.options->tcp.has_value());
    EXPECT_TRUE(parsed.options->rtuPath.isEmpty());
}

// Each option takes the value that follows it except --corrupt-crc, which is a flag. Naming --tcp
// explicitly keeps TCP on alongside --rtu.
TEST(SimOptionsTest, EveryOptionIsTaken) {
    const SimOptionsParse parsed =
        Parse({"--rtu", "/tmp/a", "--tcp", "127.0.0.5:1502", "--udp", "127.0.0.5:1000", "--log", "/tmp/log",
               "--drop", "2", "--delay", "50", "--corrupt-crc", "--split", "3", "--duplicate", "4"});
    ASSERT_TRUE(parsed.options.has_value()) << parsed.message.toStdString();
    const SimOptions& o = *parsed.options;
    EXPECT_EQ(o.tcp->address, QHostAddress(QStringLiteral("127.0.0.5")));
    EXPECT_EQ(o.tcp->port, 1502);
    EXPECT_EQ(o.udp->address, QHostAddress(QStringLiteral("127.0.0.5")));
    EXPECT_EQ(o.udp->port, 1000);
    EXPECT_EQ(o.logPath, QStringLiteral("/tmp/log"));
    EXPECT_EQ(o.dropReplies, 2);
    EXPECT_EQ(o.delayMs, 50);
    EXPECT_TRUE(o.corruptCrc);
    EXPECT_EQ(o.pieces, 3);
    EXPECT_EQ(o.duplicateReplies, 4);
}

// The help text covers control-line commands too ("duplicate N", "refuse-clear N"), not only
// command-line options.
TEST(SimOptionsTest, HelpNamesEveryOption) {
    const SimOptionsParse parsed = Parse({QStringLiteral("--help")});
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 0);
    for (const char* option : {"--rtu", "--rtu-device", "--tcp", "--udp", "--log", "--drop", "--delay",
                               "--corrupt-crc", "--split", "--duplicate", "duplicate N", "refuse-clear N"})
        EXPECT_TRUE(parsed.message.contains(QLatin1String(option))) << option;
}

class RefusedCommandLine : public ::testing::TestWithParam<QStringList> {};

// Exit code 2 marks a usage error, as distinct from 0 for --help.
TEST_P(RefusedCommandLine, IsAUsageError) {
    const SimOptionsParse parsed = Parse(GetParam());
    EXPECT_FALSE(parsed.options.has_value());
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_FALSE(parsed.message.isEmpty());
}

// Rows refused: an address without a port, a malformed or named host, a port above 65535, an IPv6
// address, and a UDP wildcard address. Also refused: negative, non-numeric or missing counts,
// --split 0, an unknown option, a stray word, a missing or empty device path, and --rtu together
// with --rtu-device.
INSTANTIATE_TEST_SUITE_P(
    Arguments, RefusedCommandLine,
    ::testing::Values(QStringList{"--tcp", "127.0.0.1"}, QStringList{"--tcp", "1.2.3:502"},
                      QStringList{"--tcp", "localhost:502"}, QStringList{"--tcp", "127.0.0.1:70000"},
                      QStringList{"--tcp", "[::1]:502"}, QStringList{"--udp", "127.0.0.1"},
                      QStringList{"--udp", "0.0.0.0:8192"}, QStringList{"--udp", "127.0.0.1:65536"},
                      QStringList{"--drop", "-1"}, QStringList{"--delay", "soon"},
                      QStringList{"--split", "0"}, QStringList{"--duplicate", "-1"},
                      QStringList{"--duplicate", "twice"}, QStringList{"--duplicate"}, QStringList{"--bogus"},
                      QStringList{"extra"}, QStringList{"--rtu-device"}, QStringList{"--rtu-device", ""},
                      QStringList{"--rtu", "/tmp/a", "--rtu-device", "/dev/ttyUSB0"}));

} // namespace
} // namespace sim
