/*
 * Wraps the firmware receiver with reply faults and the update-* control commands. answer hands
 * each datagram to the receiver and, for an update frame, first lets m_dropSkip replies through,
 * then drops the next m_dropsLeft. The delay counter runs on its own, so a dropped reply still
 * uses up one delay. execute parses the command words into these counters and returns nothing for
 * any other command.
 */
#include "FirmwareUpdateSide.h"

#include <QFile>

namespace sim {

namespace {

// Only non-negative integers count; words such as -1 or x give nothing, which the commands turn
// into usage errors.
std::optional<int> Count(const QString& word) {
    bool ok = false;
    const int value = word.toInt(&ok);
    return ok && value >= 0 ? std::optional<int>(value) : std::nullopt;
}

ControlAnswer Error(const QString& why) {
    return {QStringLiteral("error: ") + why};
}

} // namespace

std::optional<FirmwareUpdateSide::Outgoing> FirmwareUpdateSide::answer(const QByteArray& datagram) {
    const std::optional<QByteArray> reply = m_receiver.answer(datagram);
    if (!reply)
        return std::nullopt;
    Outgoing out{*reply};
    // With update-drop 1 2, the first two replies go out and the third is dropped.
    if (m_dropSkip > 0) {
        --m_dropSkip;
    } else if (m_dropsLeft > 0) {
        --m_dropsLeft;
        out.drop = true;
    }
    if (m_delaysLeft > 0) {
        --m_delaysLeft;
        out.delayMs = m_delayMs;
    }
    return out;
}

std::optional<ControlAnswer> FirmwareUpdateSide::execute(const QStringList& words) {
    const QString command = words.value(0);
    const QStringList args = words.mid(1);
    if (command == QLatin1String("update-drop")) {
        // One or two words are allowed, and SKIP defaults to 0, so update-drop 2 drops the next
        // two replies at once.
        const std::optional<int> count = args.size() >= 1 && args.size() <= 2 ? Count(args[0]) : std::nullopt;
        const std::optional<int> skip = args.size() == 2 ? Count(args[1]) : std::optional<int>(0);
        if (!count || !skip)
            return Error(QStringLiteral("update-drop wants a count and an optional number to let through"));
        m_dropsLeft = *count;
        m_dropSkip = *skip;
        return ControlAnswer{QStringLiteral("ok")};
    }
    if (command == QLatin1String("update-delay")) {
        const std::optional<int> ms = args.size() == 2 ? Count(args[0]) : std::nullopt;
        const std::optional<int> count = args.size() == 2 ? Count(args[1]) : std::nullopt;
        if (!ms || !count)
            return Error(QStringLiteral("update-delay wants milliseconds and a count"));
        m_delayMs = *ms;
        m_delaysLeft = *count;
        return ControlAnswer{QStringLiteral("ok")};
    }
    if (command == QLatin1String("update-busy")) {
        const std::optional<int> count = args.size() == 1 ? Count(args[0]) : std::nullopt;
        if (!count)
            return Error(QStringLiteral("update-busy wants a count"));
        m_receiver.answerBusyNext(*count);
        return ControlAnswer{QStringLiteral("ok")};
    }
    if (command == QLatin1String("update-image")) {
        if (args.isEmpty())
            return Error(QStringLiteral("update-image wants a file path"));
        if (!m_receiver.image())
            return Error(QStringLiteral("no update image kept"));
        // The remaining words are joined with spaces, so a path that contains spaces still arrives
        // whole.
        QFile file(args.join(QLatin1Char(' ')));
        // A short write fails as an open error does.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(*m_receiver.image()) != m_receiver.image()->size())
            return Error(QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString()));
        return ControlAnswer{QStringLiteral("ok")};
    }
    return std::nullopt;
}

} // namespace sim
