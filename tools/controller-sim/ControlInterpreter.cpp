/*
 * Parses a control line into words and runs the first table entry whose name equals the first
 * word, reporting each outcome as an ok or error answer. Handlers reach the fault plan, plant
 * image, history and the optional firmware, IP-settings and dry-contact pieces through the
 * interpreter passed to them. A handler that returns no answer makes the command unknown. The same
 * static table feeds commands(), so the help and the dispatch list the same names.
 */
#include "ControlInterpreter.h"

#include "DryContactWrites.h"
#include "FaultPlan.h"
#include "FirmwareUpdateSide.h"
#include "HistoryFunction.h"
#include "IpSettingsWrite.h"
#include "PlantImage.h"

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
    // The 0x prefix is matched case-insensitively, so 0X1f gives 31. A minus sign before 0x is not
    // recognized, so "-0x10" fails, and so does any number that overflows int.
    const int value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toInt(&ok, 16)
                                                                                : text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// A command that takes no argument.
ControlAnswer Bare(const QStringList& words, const std::function<void()>& apply) {
    // Any word after the name makes this an error, and apply is then not called.
    if (words.size() != 1)
        return Error(QStringLiteral("%1 takes nothing after it").arg(words.first()));
    apply();
    return Ok();
}

// A command of one whole number of at least minimum, handed to apply.
template <typename Apply> ControlAnswer Counted(const QStringList& words, int minimum, Apply apply) {
    // Exactly one argument is required: "split" alone, "split 2 3" and "split 0" (below its
    // minimum of 1) are all errors.
    const std::optional<int> value = words.size() == 2 ? ParseNumber(words[1]) : std::nullopt;
    if (!value || *value < minimum)
        return Error(
            QStringLiteral("%1 wants one whole number of at least %2").arg(words.first()).arg(minimum));
    apply(*value);
    return Ok();
}

} // namespace

// A command's help and its handler; nothing from the handler means this interpreter lacks the
// piece the command acts on, and the command is unknown.
struct ControlInterpreter::Entry {
    const char* name;
    const char* arguments;
    const char* meaning;
    // The captureless lambdas in the table convert to this plain function pointer.
    std::optional<ControlAnswer> (*run)(ControlInterpreter& self, const QStringList& words);
};

ControlAnswer ControlInterpreter::set(const QStringList& words) {
    if (words.size() != 3)
        return Error(QStringLiteral("set wants a register and a value"));
    const std::optional<int> reg = ParseNumber(words[1]);
    const std::optional<int> value = ParseNumber(words[2]);
    if (!reg || !PlantImage::contains(*reg))
        return Error(QStringLiteral("no register %1").arg(words[1]));
    // The signed and the unsigned 16-bit ranges are accepted together; the cast wraps a negative
    // value, so -1 is stored as 65535.
    if (!value || *value < -32768 || *value > 65535)
        return Error(QStringLiteral("value %1 does not fit 16 bits").arg(words[2]));
    // The value goes straight into the image through setValue, so the command handling of
    // WriteRegister does not run for it.
    m_plant.setValue(*reg, quint16(*value));
    return Ok();
}

std::span<const ControlInterpreter::Entry> ControlInterpreter::table() {
    using Self = ControlInterpreter;
    using Words = QStringList;
    // The firmware side reads its own commands; the table names them for the help.
    constexpr auto firmware = [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
        // With no firmware side there is no answer, which execute reports as an unknown command.
        // With one, the whole word list, name included, goes to it.
        return self.m_firmware ? self.m_firmware->execute(words) : std::nullopt;
    };
    // A function-local static is built on the first call, so the returned span stays valid for the
    // rest of the program.
    static const Entry entries[] = {
        {"drop", "N", "do not send the next N replies",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             return Counted(words, 0, [&](int n) { self.m_faults.dropNextReplies(n); });
         }},
        {"delay", "MS", "send every reply MS milliseconds late (0: at once)",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             return Counted(words, 0, [&](int n) { self.m_faults.setDelayMs(n); });
         }},
        {"corrupt-crc", "", "send the next RTU reply with a wrong CRC",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             return Bare(words, [&] { self.m_faults.corruptNextRtuCrc(); });
         }},
        {"corrupt-every", "N", "send every Nth RTU reply with a wrong CRC (0: none)",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             return Counted(words, 0, [&](int n) { self.m_faults.corruptEveryRtuCrc(n); });
         }},
        {"split", "N", "send every RTU and TCP reply in N pieces (1: whole)",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             return Counted(words, 1, [&](int n) { self.m_faults.setPieces(n); });
         }},
        {"duplicate", "N", "send each of the next N replies twice",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             return Counted(words, 0, [&](int n) { self.m_faults.duplicateNextReplies(n); });
         }},
        {"cut", "", "send the first half of the next Modbus reply, then break the link (TCP closes it)",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             return Bare(words, [&] { self.m_faults.cutNextReply(); });
         }},
        {"refuse-clear", "N", "refuse the next N history clears (0: clear again)",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             return Counted(words, 0, [&](int n) { self.m_history.refuseNextClears(n); });
         }},
        {"refuse-ip", "N", "refuse the next N writes of the Ethernet settings record (0: store again)",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             // Unlike refuse-contact, a missing target here gives an explicit error rather than an
             // unknown command.
             if (!self.m_ipSettingsWrite)
                 return Error(QStringLiteral("no Ethernet settings to refuse"));
             return Counted(words, 0, [&](int n) { self.m_ipSettingsWrite->refuseNextWrites(n); });
         }},
        {"refuse-contact", "N", "refuse the next N dry-contact writes (0: store again)",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             if (!self.m_dryContactWrites)
                 return std::nullopt;
             return Counted(words, 0, [&](int n) { self.m_dryContactWrites->refuseNextWrites(n); });
         }},
        {"rect", "UNIT STATE", "rectifier unit 1 or 2: ok, unused, fault or comm-fail",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> {
             // The words after the name go to the rectifier units, and an empty refusal means the
             // change was taken.
             const QString refusal = self.m_plant.rectifiers().control(words.mid(1), self.m_plant);
             return refusal.isEmpty() ? Ok() : Error(refusal);
         }},
        {"set", "REG VALUE", "store VALUE (decimal or 0x-hex; negative: two's complement) in register REG",
         [](Self& self, const Words& words) -> std::optional<ControlAnswer> { return self.set(words); }},
        {"update-busy", "N", "answer the next N firmware start frames \"already in update mode\"", firmware},
        {"update-drop", "N [SKIP]", "let SKIP update replies through, then drop the next N", firmware},
        {"update-delay", "MS N", "send the next N update replies MS milliseconds late", firmware},
        {"update-image", "PATH", "write the image of the last finished update to PATH", firmware},
        {"quit", "", "stop the simulator",
         [](Self&, const Words& words) -> std::optional<ControlAnswer> {
             if (words.size() != 1)
                 return Error(QStringLiteral("quit takes nothing after it"));
             // This is the only answer with quit set; ControlChannel turns it into quitRequested.
             return ControlAnswer{QStringLiteral("ok"), true};
         }},
    };
    return entries;
}

// The firmware side may be null; the two other optional pieces are attached later through their
// setters.
ControlInterpreter::ControlInterpreter(FaultPlan& faults, PlantImage& plant, HistoryFunction& history,
                                       FirmwareUpdateSide* firmware)
    : m_faults(faults), m_plant(plant), m_history(history), m_firmware(firmware) {}

QList<ControlCommand> ControlInterpreter::commands() {
    QList<ControlCommand> listed;
    // The list follows the table's order, which is the order of the help.
    for (const Entry& entry : table())
        listed << ControlCommand{QLatin1String(entry.name), QLatin1String(entry.arguments),
                                 QLatin1String(entry.meaning)};
    return listed;
}

ControlAnswer ControlInterpreter::execute(const QString& line) {
    // simplified() folds runs of spaces, tabs and a trailing carriage return, so "  drop   3\r"
    // becomes the words drop and 3. Names are compared case-sensitively.
    const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return Error(QStringLiteral("empty command"));
    for (const Entry& entry : table()) {
        if (words.first() != QLatin1String(entry.name))
            continue;
        if (std::optional<ControlAnswer> answer = entry.run(*this, words))
            return *answer;
        // Names are unique in the table, so a matching entry that gives no answer ends the search
        // and falls through to the unknown-command error.
        break;
    }
    // The error quotes the whole trimmed line, arguments included.
    return Error(QStringLiteral("unknown command \"%1\"").arg(line.trimmed()));
}

} // namespace sim
