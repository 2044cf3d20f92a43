/*
 * Reads the simulator's command line with QCommandLineParser into a SimOptionsParse. The result
 * holds either the options to run with, or a message and an exit code: the help text with 0, or a
 * "controller-sim: ..." refusal with 2. Checks run in a fixed order, and the first failure is
 * returned: parse errors, help, stray positional arguments, the serial paths, the TCP and UDP
 * addresses, then the numeric fault options. TCP falls back to DefaultTcpAddress only when no link
 * option is given at all.
 */
#include "SimOptions.h"

#include "ControlInterpreter.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace sim {

namespace {

// Usage errors exit with 2, so a script can tell them from help, which exits with 0.
constexpr int UsageError = 2;

SimOptionsParse Refused(const QString& why) {
    return {std::nullopt, QStringLiteral("controller-sim: %1").arg(why), UsageError};
}

// A whole number of at least minimum, else nothing.
std::optional<int> NumberAtLeast(const QString& text, int minimum) {
    // toInt fails on empty text, on non-digits and on values beyond int. For example, "-1" with
    // minimum 0 gives nothing, and "3" gives 3.
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < minimum)
        return std::nullopt;
    return value;
}

// The commands the simulator takes on standard input, from the interpreter's own table, so the
// help names every one it takes.
QString RunTimeCommandsHelp() {
    QStringList synopses;
    QStringList meanings;
    // The longest synopsis sets the column width, and the negative field width in arg left-aligns
    // each synopsis within it, so all meanings start in one column.
    qsizetype width = 0;
    for (const ControlCommand& command : ControlInterpreter::commands()) {
        // trimmed drops the trailing space of a command that takes no arguments.
        synopses << (command.name + QLatin1Char(' ') + command.arguments).trimmed();
        meanings << command.meaning;
        width = qMax(width, synopses.last().size());
    }
    QString help = QStringLiteral("Commands on standard input, one per line, each answered \"ok\" or "
                                  "\"error: ...\":\n");
    for (qsizetype i = 0; i < synopses.size(); ++i)
        help += QStringLiteral("  %1  %2\n").arg(synopses[i], -int(width)).arg(meanings[i]);
    return help;
}

} // namespace

std::optional<SocketAddress> ParseSocketAddress(const QString& text) {
    // colon <= 0 rejects text with no colon (-1) as well as an empty address such as ":502".
    const int colon = int(text.lastIndexOf(QLatin1Char(':')));
    if (colon <= 0)
        return std::nullopt;
    // Four dotted numbers only: QHostAddress also takes the short forms ("1.2.3"), which here are
    // more likely typing slips than intent.
    static const QRegularExpression dottedQuad(QStringLiteral("^\\d{1,3}(\\.\\d{1,3}){3}$"));
    if (!dottedQuad.match(text.left(colon)).hasMatch())
        return std::nullopt;
    SocketAddress result;
    if (!result.address.setAddress(text.left(colon)) ||
        result.address.protocol() != QHostAddress::IPv4Protocol)
        return std::nullopt;
    bool ok = false;
    const uint port = text.mid(colon + 1).toUInt(&ok);
    if (!ok || port > 65535)
        return std::nullopt;
    result.port = quint16(port);
    return result;
}

SimOptionsParse ParseSimOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated rectifier controller for testing and demonstrating the consoles: answers Modbus RTU on a "
        "pseudo-terminal or a serial device, Modbus/TCP on a socket and the UDP console's frames on a UDP "
        "port. It takes commands on standard input (below)."));
    // Help is checked by hand, after parse, so it comes back as a message with the run-time
    // commands appended and exit code 0.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption rtu(
        QStringLiteral("rtu"),
        QStringLiteral("Serve Modbus RTU on a pseudo-terminal; PATH becomes a symbolic "
                       "link to its device (an existing symbolic link is replaced)."),
        QStringLiteral("PATH"));
    const QCommandLineOption rtuDevice(
        QStringLiteral("rtu-device"),
        QStringLiteral("Serve Modbus RTU on this existing serial device (a serial adapter, or one end of "
                       "a pseudo-terminal pair), set to 115200 8N1; the line stays when the simulator "
                       "ends. Not with --rtu."),
        QStringLiteral("PATH"));
    const QCommandLineOption tcp(
        QStringLiteral("tcp"),
        QStringLiteral("Serve Modbus/TCP on this IPv4 address and port (0: any free port). Without "
                       "--rtu, --rtu-device, --tcp and --udp: %1.")
            .arg(QLatin1String(DefaultTcpAddress)),
        QStringLiteral("ADDR:PORT"));
    const QCommandLineOption udp(QStringLiteral("udp"),
                                 QStringLiteral("Answer the UDP console on this IPv4 address (not 0.0.0.0) "
                                                "and port (0: any free port; the console sends to 8192)."),
                                 QStringLiteral("ADDR:PORT"));
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Append every request and reply to FILE, one line each: "
                                                "hh:mm:ss.zzz rtu|tcp|udp <|> HEX."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption drop(QStringLiteral("drop"),
                                  QStringLiteral("Do not send the next N replies (the requests are still "
                                                 "carried out)."),
                                  QStringLiteral("N"));
    const QCommandLineOption delay(QStringLiteral("delay"),
                                   QStringLiteral("Send every reply MS milliseconds late."),
                                   QStringLiteral("MS"));
    const QCommandLineOption corrupt(QStringLiteral("corrupt-crc"),
                                     QStringLiteral("Send the next RTU reply with a wrong CRC."));
    const QCommandLineOption split(
        QStringLiteral("split"),
        QStringLiteral("Send every RTU and TCP reply in N pieces a few milliseconds apart (a UDP reply is "
                       "one datagram)."),
        QStringLiteral("N"));
    const QCommandLineOption duplicate(QStringLiteral("duplicate"),
                                       QStringLiteral("Send each of the next N replies twice."),
                                       QStringLiteral("N"));
    parser.addOptions({help, rtu, rtuDevice, tcp, udp, log, drop, delay, corrupt, split, duplicate});

    // parse, unlike process, reports errors as text and lets this function choose the exit code.
    if (!parser.parse(arguments))
        return Refused(parser.errorText());
    // Help wins over every later check, so "--drop x -h" prints the help rather than refusing x.
    if (parser.isSet(help))
        return {std::nullopt, parser.helpText() + QLatin1Char('\n') + RunTimeCommandsHelp(), 0};
    if (!parser.positionalArguments().isEmpty())
        return Refused(QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first()));

    SimOptions options;
    // value is empty both when the option is absent and when it is given as "--rtu=", so only
    // isSet tells the two cases apart.
    options.rtuPath = parser.value(rtu);
    if (parser.isSet(rtu) && options.rtuPath.isEmpty())
        return Refused(QStringLiteral("--rtu needs a path"));
    options.rtuDevicePath = parser.value(rtuDevice);
    if (parser.isSet(rtuDevice) && options.rtuDevicePath.isEmpty())
        return Refused(QStringLiteral("--rtu-device needs a path"));
    // The controller has one serial port.
    if (parser.isSet(rtu) && parser.isSet(rtuDevice))
        return Refused(QStringLiteral("--rtu and --rtu-device both name the serial side; choose one"));
    const bool serialSide = parser.isSet(rtu) || parser.isSet(rtuDevice);
    if (parser.isSet(tcp) || (!serialSide && !parser.isSet(udp))) {
        const QString text = parser.isSet(tcp) ? parser.value(tcp) : QLatin1String(DefaultTcpAddress);
        options.tcp = ParseSocketAddress(text);
        if (!options.tcp)
            return Refused(QStringLiteral("--tcp wants IPV4ADDRESS:PORT, not \"%1\"").arg(text));
    }
    if (parser.isSet(udp)) {
        // The wildcard would take the port on every address of the PC, the console's own included.
        options.udp = ParseSocketAddress(parser.value(udp));
        if (!options.udp || options.udp->address == QHostAddress::AnyIPv4)
            return Refused(
                QStringLiteral("--udp wants a specific IPV4ADDRESS:PORT, not \"%1\"").arg(parser.value(udp)));
    }
    options.logPath = parser.value(log);
    options.corruptCrc = parser.isSet(corrupt);

    // Each entry pairs an option with its minimum and the SimOptions field it fills; the
    // references stay valid because the options and the struct outlive the loop.
    struct NumberOption {
        const QCommandLineOption& option;
        int minimum;
        int* target;
    };
    // --split has minimum 1 because pieces counts the parts of a reply, and 1 is the unsplit
    // default; "--split 0" is refused with "wants a whole number of at least 1".
    for (const NumberOption& number :
         {NumberOption{drop, 0, &options.dropReplies}, NumberOption{delay, 0, &options.delayMs},
          NumberOption{split, 1, &options.pieces}, NumberOption{duplicate, 0, &options.duplicateReplies}}) {
        if (!parser.isSet(number.option))
            continue;
        const std::optional<int> value = NumberAtLeast(parser.value(number.option), number.minimum);
        if (!value)
            return Refused(QStringLiteral("--%1 wants a whole number of at least %2")
                               .arg(number.option.names().first())
                               .arg(number.minimum));
        *number.target = *value;
    }
    // An empty message and exit code 0 go with a usable set of options.
    return {options, QString(), 0};
}

} // namespace sim
