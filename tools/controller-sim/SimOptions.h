#pragma once

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>

namespace sim {

// An IPv4 address and a port a link listens on.
struct SocketAddress {
    QHostAddress address;
    quint16 port = 0;
};

struct SimOptions {
    QString rtuPath;                  // a pseudo-terminal of its own, linked here; empty: none
    QString rtuDevicePath;            // an existing serial device to serve; empty: none
    std::optional<SocketAddress> tcp; // none: no TCP side
    std::optional<SocketAddress> udp; // none: no UDP side
    QString logPath;                  // empty: no traffic log
    int dropReplies = 0;
    int delayMs = 0;
    bool corruptCrc = false;
    int pieces = 1;
    int duplicateReplies = 0;
};

// The result of reading the command line: options to run with, or a text to print and an exit code.
struct SimOptionsParse {
    std::optional<SimOptions> options;
    QString message; // help text (exit code 0) or the reason the command line was refused
    int exitCode = 0;
};

// Without any link option the simulator listens where a console looks by default.
inline constexpr char DefaultTcpAddress[] = "127.0.0.1:502";

// arguments as main() receives them, the program name first.
SimOptionsParse ParseSimOptions(const QStringList& arguments);

// "ADDR:PORT" with an IPv4 address and a port 0..65535 (0: any free port).
std::optional<SocketAddress> ParseSocketAddress(const QString& text);

} // namespace sim
