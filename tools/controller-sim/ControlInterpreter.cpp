#include "ControlInterpreter.h"

#include "DryContactWrites.h"
#include "FaultPlan.h"
#include "FirmwareUpdateSide.h"
#include "HistoryFunction.h"
#include "IpSettingsWrite.h"
#include "PlantImage.h"

#include <QStringList>
#include <functional>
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

ControlInterpreter::ControlInterpreter(FaultPlan& faults, PlantImage& plant, HistoryFunction& history,
                                       FirmwareUpdateSide* firmware)
    : m_faults(faults), m_plant(plant), m_history(history), m_firmware(firmware) {}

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
    if (command == QLatin1String("cut") && words.size() == 1) {
        m_faults.cutNextReply();
        return Ok();
    }
    // The commands that take one count: name, smallest count, what to do with it.
    const struct {
        const char* name;
        int minimum;
        std::function<void(int)> apply;
    } countCommands[] = {
        {"drop", 0, [this](int n) { m_faults.dropNextReplies(n); }},
        {"delay", 0, [this](int n) { m_faults.setDelayMs(n); }},
        {"split", 1, [this](int n) { m_faults.setPieces(n); }},
        {"duplicate", 0, [this](int n) { m_faults.duplicateNextReplies(n); }},
        {"corrupt-every", 0, [this](int n) { m_faults.corruptEveryRtuCrc(n); }},
        {"refuse-clear", 0, [this](int n) { m_history.refuseNextClears(n); }},
        {"refuse-ip", 0, [this](int n) { m_ipSettingsWrite->refuseNextWrites(n); }},
        {"refuse-contact", 0, [this](int n) { m_dryContactWrites->refuseNextWrites(n); }},
    };
    for (const auto& counted : countCommands) {
        if (command != QLatin1String(counted.name))
            continue;
        if (command == QLatin1String("refuse-ip") && !m_ipSettingsWrite)
            return Error(QStringLiteral("no Ethernet settings to refuse"));
        if (command == QLatin1String("refuse-contact") && !m_dryContactWrites)
            break; // a simulator without dry-contact writes does not know the command
        const std::optional<int> count = CountArgument(words, counted.minimum);
        if (!count)
            return Error(
                QStringLiteral("%1 wants one whole number of at least %2").arg(command).arg(counted.minimum));
        counted.apply(*count);
        return Ok();
    }
    if (command == QLatin1String("rect")) {
        const QString refusal = m_plant.rectifiers().control(words.mid(1), m_plant);
        return refusal.isEmpty() ? Ok() : Error(refusal);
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
    if (m_firmware) {
        if (std::optional<ControlAnswer> answer = m_firmware->execute(words))
            return *answer;
    }
    return Error(QStringLiteral("unknown command \"%1\"").arg(line.trimmed()));
}

} // namespace sim
