#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <span>

namespace sim {

class DryContactWrites;
class FaultPlan;
class FirmwareUpdateSide;
class HistoryFunction;
class IpSettingsWrite;
class PlantImage;

// The answer to one control line: "ok" or "error: <why>", and whether the simulator should stop.
struct ControlAnswer {
    QString text;
    bool quit = false;
};

// One run-time command as the help shows it: name, what it takes, what it does.
struct ControlCommand {
    QString name;
    QString arguments; // empty when it takes nothing
    QString meaning;
};

// Carries out the run-time commands a test sends on standard input, one per line: the link's
// faults (drop, delay, corrupt-crc, split, duplicate, cut, corrupt-every), refusals of the
// controller's writes (refuse-clear, refuse-ip, refuse-contact), the rectifier units (rect), any
// register (set), the firmware update's faults and image (update-*, FirmwareUpdateSide) and quit.
// One table holds every command with its help text and its handler, so the help (commands())
// lists exactly what execute() takes.
class ControlInterpreter {
public:
    ControlInterpreter(FaultPlan& faults, PlantImage& plant, HistoryFunction& history,
                       FirmwareUpdateSide* firmware = nullptr);

    // The target of refuse-ip; without it the command is an error.
    void setIpSettingsWrite(IpSettingsWrite* write) { m_ipSettingsWrite = write; }
    // The dry-contact writes refuse-contact acts on; without them the command is unknown.
    void setDryContactWrites(DryContactWrites* writes) { m_dryContactWrites = writes; }

    ControlAnswer execute(const QString& line);

    // Every command execute() takes, in the order of the help. (refuse-contact and the update-*
    // commands are unknown to an interpreter without dry-contact writes or a firmware side; the
    // simulator always has both.)
    static QList<ControlCommand> commands();

private:
    struct Entry;
    static std::span<const Entry> table();

    ControlAnswer set(const QStringList& words);

    FaultPlan& m_faults;
    PlantImage& m_plant;
    HistoryFunction& m_history;
    FirmwareUpdateSide* m_firmware;
    IpSettingsWrite* m_ipSettingsWrite = nullptr;
    DryContactWrites* m_dryContactWrites = nullptr;
};

} // namespace sim
