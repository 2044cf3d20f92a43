#include "ControlInterpreter.h"

#include "FaultPlan.h"
#include "PlantImage.h"

#include <QStringList>
#include <optional>

namespace sim {

namespace {

ControlAnswer Ok() {
    return {QStringLiteral("ok")};
}
ControlAnswer Error(const QString& why) {
    return {QStringLiteral("error: ") + why};
}

// Decimal, or hexadecimal with 0x; an optional minus sign on decimals.
std::optional<int> ParseNumber(const QString& text) {
    bool ok = false;
    const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                                : text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// One numeric argument of at least minimum.
std::optional<int> CountArgument(const QStringList& words, int minimum) {
    if (words.size() != 2)
        return std::nullopt;
    const std::optional<int> value = ParseNumber(words[1]);
    return value && *value >= minimum ? value : std::nullopt;
}

} // namespace

ControlInterpreter::ControlInterpreter(FaultPlan& faults, PlantImage& plant)
    : m_faults(faults), m_plant(plant) {}

ControlAnswer ControlInterpreter::execute(const QString& line) {
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return Error(QStringLiteral("empty command"));
    const QString& command = words.first();

    if (command == QLatin1String("quit") && words.size() == 1)
        return {QStringLiteral("ok"), true};
    if (command == QLatin1String("corrupt-crc") && words.size() == 1) {
        m_faults.corruptNextRtuCrc();
        return Ok();
    }
    if (command == QLatin1String("drop") || command == QLatin1String("delay") ||
        command == QLatin1String("split")) {
        const int minimum = command == QLatin1String("split") ? 1 : 0;
        const std::optional<int> count = CountArgument(words, minimum);
        if (!count)
            return Error(
                QStringLiteral("%1 wants one whole number of at least %2").arg(command).arg(minimum));
        if (command == QLatin1String("drop"))
            m_faults.dropNextReplies(*count);
        else if (command == QLatin1String("delay"))
            m_faults.setDelayMs(*count);
        else
            m_faults.setPieces(*count);
        return Ok();
    }
    if (command == QLatin1String("set")) {
        if (words.size() != 3)
            return Error(QStringLiteral("set wants a register and a value"));
        const std::optional<int> reg = ParseNumber(words[1]);
        const std::optional<int> value = ParseNumber(words[2]);
        if (!reg || !PlantImage::contains(*reg))
            return Error(QStringLiteral("no register %1").arg(words[1]));
        if (!value || *value < -32768 || *value > 65535)
            return Error(QStringLiteral("value %1 does not fit 16 bits").arg(words[2]));
        m_plant.setValue(*reg, quint16(*value));
        return Ok();
    }
    return Error(QStringLiteral("unknown command \"%1\"").arg(line.trimmed()));
}

} // namespace sim
