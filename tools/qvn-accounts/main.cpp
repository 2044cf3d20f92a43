// qvn-accounts set <account> | reset <account> [--settings FILE]
//
// Sets or resets an operator password of QVN_7180 or QVN_7180_UDP. The password is read from the
// terminal without echo (twice), or as one line from standard input when that is not a terminal,
// and only its salted hash is stored, in a file only its owner can read (0600; a folder made for
// it 0700), whatever the umask.

#include "shared/platform/AppSettings.h"
#include "shared/platform/ConsoleTrace.h"
#include "shared/platform/OperatorAccounts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

using qvn::OperatorAccount;

void say(const QString& text, FILE* stream = stderr) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stream);
}

QStringList namesOf(const QList<OperatorAccount>& accounts) {
    QStringList names;
    for (const OperatorAccount& account : accounts)
        names << account.settingsName;
    return names;
}

// The terminal settings to put back if the operator breaks off at a hidden prompt, so the
// shell they return to still echoes.
termios echoingTerminal{};

extern "C" void restoreEchoAndQuit(int signal) {
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &echoingTerminal);
    _exit(128 + signal);
}

// Turns terminal echo off for its lifetime, so a password typed at the prompt is never shown.
class NoEcho {
public:
    NoEcho() {
        if (tcgetattr(STDIN_FILENO, &echoingTerminal) != 0)
            return;
        std::signal(SIGINT, restoreEchoAndQuit);
        std::signal(SIGTERM, restoreEchoAndQuit);
        termios quiet = echoingTerminal;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        active = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
    }
    ~NoEcho() {
        if (active)
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &echoingTerminal);
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    NoEcho(const NoEcho&) = delete;
    NoEcho& operator=(const NoEcho&) = delete;

private:
    bool active = false;
};

// One line of standard input without its line end; nothing at end of input.
std::optional<QString> readLine() {
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), static_cast<qsizetype>(line.size()));
}

std::optional<QString> promptHidden(const QString& prompt) {
    std::fputs(qPrintable(prompt), stderr);
    std::fflush(stderr);
    std::optional<QString> typed;
    {
        NoEcho quiet;
        typed = readLine();
    }
    // The Enter the operator typed was not echoed either.
    std::fputs("\n", stderr);
    return typed;
}

// The new password, or nothing when it could not be read or the two entries differ.
std::optional<QString> readNewPassword(const QString& name) {
    if (!isatty(STDIN_FILENO))
        return readLine();
    const auto first = promptHidden(QStringLiteral("New password for %1: ").arg(name));
    if (!first)
        return std::nullopt;
    const auto second = promptHidden(QStringLiteral("Again: "));
    if (!second || *second != *first) {
        say(QStringLiteral("The two entries differ; nothing stored."));
        return std::nullopt;
    }
    return first;
}

int setPassword(const OperatorAccount& account) {
    const auto password = readNewPassword(account.settingsName);
    if (!password)
        return 1;
    if (password->isEmpty()) {
        say(QStringLiteral("An empty password is refused; nothing stored."));
        return 1;
    }
    // Read it back: a settings file that cannot be written must not look like success.
    if (!qvn::SetPassword(account, *password) || !qvn::CheckPassword(account, *password)) {
        say(QStringLiteral("Could not store the password in %1.").arg(qvn::AppSettings::fileName()));
        return 1;
    }
    say(QStringLiteral("Stored a hash of the new password of %1 in %2.")
            .arg(account.settingsName, qvn::AppSettings::fileName()),
        stdout);
    return 0;
}

int resetPassword(const OperatorAccount& account) {
    if (!qvn::ResetPassword(account) || qvn::HasStoredPassword(account)) {
        say(QStringLiteral("Could not remove the password from %1.").arg(qvn::AppSettings::fileName()));
        return 1;
    }
    say(QStringLiteral("%1 uses its built-in password again (removed from %2).")
            .arg(account.settingsName, qvn::AppSettings::fileName()),
        stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("qvn-accounts"));
    // What the settings code has to say (a settings file left alone, an unusable stored count)
    // goes with the tool's own messages; standard output keeps the result alone.
    qvn::SetTraceSink([](const QByteArray& line) { say(QString::fromUtf8(line)); });

    const QStringList consoleNames = namesOf(qvn::ConsoleAccounts());
    const QStringList udpNames = namesOf(qvn::UdpConsoleAccounts());
    const QStringList names = consoleNames + udpNames;
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Sets an operator password (only a salted hash is stored) or brings back the "
                       "built-in one.\nAccounts: %1 (QVN_7180), %2 (QVN_7180_UDP).")
            .arg(consoleNames.join(QStringLiteral(", ")), udpNames.join(QStringLiteral(", "))));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("set or reset"));
    parser.addPositionalArgument(QStringLiteral("account"), names.join(QStringLiteral(", ")));
    const QCommandLineOption settingsFile(QStringLiteral("settings"),
                                          QStringLiteral("Use the settings in FILE instead of the user's."),
                                          QStringLiteral("FILE"));
    parser.addOption(settingsFile);
    parser.process(app);

    const QStringList arguments = parser.positionalArguments();
    const QString command = arguments.value(0);
    if (arguments.size() != 2 || (command != QLatin1String("set") && command != QLatin1String("reset"))) {
        say(parser.helpText());
        return 2;
    }
    const OperatorAccount* account = qvn::FindStoredAccount(arguments.at(1));
    if (!account) {
        say(QStringLiteral("Unknown account \"%1\"; the accounts are: %2.")
                .arg(arguments.at(1), names.join(QStringLiteral(", "))));
        return 2;
    }
    if (parser.isSet(settingsFile))
        qvn::AppSettings::useFile(parser.value(settingsFile));

    return command == QLatin1String("set") ? setPassword(*account) : resetPassword(*account);
}
