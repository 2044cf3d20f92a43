#pragma once

#include <QString>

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

// Carries out the run-time commands a test sends on standard input, one per line:
//   drop N        do not send the next N replies
//   delay MS      send every reply MS milliseconds late (0: at once)
//   corrupt-crc   the next RTU reply goes out with a wrong CRC
//   split N       send every reply in N pieces (1: whole)
//   duplicate N   send each of the next N replies twice
//   cut           send only the first half of the next Modbus reply, then break the link (TCP
//                 closes the connection; the serial line loses the rest)
//   corrupt-every N  every Nth RTU reply goes out with a wrong CRC (0: none)
//   refuse-clear N  refuse the next N history clears (0: clear again)
//   rect UNIT STATE  rectifier unit 1 or 2: ok, unused, fault or comm-fail
//   refuse-ip N   refuse the next N writes of the Ethernet settings record (0: store again)
//   refuse-contact N  refuse the next N dry-contact writes (0: store again)
//   set REG VALUE store VALUE in register REG (decimal or 0x-hex; VALUE may be negative, stored
//                 as two's complement)
//   quit          stop the simulator
//   update-...    the firmware update's faults and image (FirmwareUpdateSide)
class ControlInterpreter {
public:
    ControlInterpreter(FaultPlan& faults, PlantImage& plant, HistoryFunction& history,
                       FirmwareUpdateSide* firmware = nullptr);

    // The target of refuse-ip; without it the command is an error.
    void setIpSettingsWrite(IpSettingsWrite* write) { m_ipSettingsWrite = write; }

    ControlAnswer execute(const QString& line);
    // The dry-contact writes refuse-contact acts on; without them the command is unknown.
    void setDryContactWrites(DryContactWrites* writes) { m_dryContactWrites = writes; }

private:
    FaultPlan& m_faults;
    PlantImage& m_plant;
    HistoryFunction& m_history;
    FirmwareUpdateSide* m_firmware;
    IpSettingsWrite* m_ipSettingsWrite = nullptr;
    DryContactWrites* m_dryContactWrites = nullptr;
};

} // namespace sim
