#include "StatusReplyBuilder.h"

#include "UdpFrames.h"

#include "console/core/RegisterMap.h"
#include "shared/controller/UdpPlaces.h"

#include <initializer_list>
#include <iterator>

namespace sim {

namespace {

namespace reg = qvn::reg;
namespace netreg = qvn::netreg;

// Bytes of the IP settings record: the MAC address, then IP address, subnet mask and gateway.
constexpr int MacSize = 6;
constexpr int NetAddressBlockSize = 12;
constexpr int FirmwareVersionSize = 4;

class ReplyWriter {
public:
    explicit ReplyWriter(const PlantImage& plant) : m_plant(plant), m_bytes(UdpHeader(AckStatus)) {}

    void byte(int value) { m_bytes.append(char(value & 0xFF)); }
    void word(int value) { AppendWord(m_bytes, value); }
    void registers(std::initializer_list<qvn::Register> regs) {
        for (const qvn::Register& r : regs)
            word(m_plant.value(r.number));
    }
    void registerRange(int first, int count) {
        for (int r = first; r < first + count; ++r)
            word(m_plant.value(r));
    }
    // count bytes of record from at, zeros where the record is shorter.
    void recordBytes(const QByteArray& record, int at, int count) {
        m_bytes += record.mid(at, count).leftJustified(count, '\0');
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    const PlantImage& m_plant;
    QByteArray m_bytes;
};

// The status reply has a voltage and a current for each rectifier unit, which the register image
// does not carry (the units' own records are not simulated). A unit in use shows the DC output
// voltage and an equal share of what the plant draws: the load plus the battery's charge current.
struct UnitReading {
    int deciVolts = 0;
    int deciAmperes = 0;
};

UnitReading RectifierUnit(const PlantImage& plant, int unit) {
    const int present = plant.value(reg::RectAlarmMask.number) & 0x03;
    if (!(present & (1 << unit)))
        return {};
    const int units = (present & 1) + (present >> 1);
    const int amperes =
        plant.value(reg::LoadCurrent.number) + qvn::SignedValue(plant.value(reg::BattCurrent.number));
    return {plant.value(reg::DcVoltage.number), qMax(0, amperes) * 10 / units};
}

} // namespace

QByteArray StatusReply(const PlantImage& plant, const QDateTime& now) {
    ReplyWriter out(plant);
    out.byte(0); // not read by the console

    // w0 .. w5: one clock reading for all six fields, so that they agree.
    const QDate date = now.date();
    const QTime time = now.time();
    for (int field : {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()})
        out.word(field);

    // w6 .. w21
    out.registers(
        {reg::AcVoltage, reg::DcVoltage, reg::LoadCurrent, reg::BattCurrent, reg::BattTemp1, reg::BattTemp2});
    out.registerRange(reg::AcAlarmWord.number, 10); // five alarm words, five masks

    // w22, w23: the first bytes of the controller information record.
    out.recordBytes(plant.controllerInfoRecord(), 0, FirmwareVersionSize);

    // w24 .. w33
    out.registers({reg::LinkStatus, reg::TcpCounters});
    out.word(plant.value(reg::DryContactState.number) & 0xFF); // alarms only, not the use bits
    out.word(plant.value(reg::RectAlarmMask.number) & 0x03);   // units present
    out.registers({reg::RectFaultWord1, reg::RectFaultWord2});
    for (int unit = 0; unit < 2; ++unit) {
        const UnitReading reading = RectifierUnit(plant, unit);
        out.word(reading.deciVolts);
        out.word(reading.deciAmperes);
    }

    // w34 .. w55
    out.registers({reg::ChargeMode,
                   reg::SetVoltage,
                   reg::FloatVoltage,
                   reg::EqualizeVoltage,
                   reg::ChargeLimit,
                   reg::TempCompUse,
                   reg::BattCapacity,
                   reg::AcVoltHighLimit,
                   reg::AcVoltLowLimit,
                   reg::DcVoltHighLimit,
                   reg::DcVoltLowLimit,
                   reg::BattHighTemp1Limit,
                   reg::BattHighTemp2Limit,
                   reg::DcOverVoltProtectLimit,
                   reg::DcOverCurrentLimit,
                   reg::BqlAcRecovCountHigh,
                   reg::BqlAcRecovCountLow,
                   reg::BqlBattCurrentCountHigh,
                   reg::BqlBattCurrentCountLow,
                   netreg::TcpConnected,
                   netreg::TcpResetCount,
                   netreg::WatchdogCount});

    // w56 .. w61: the MAC address, one byte per word.
    const QByteArray& ipSettings = plant.ipSettingsRecord();
    for (int i = 0; i < MacSize; ++i)
        out.word(i < ipSettings.size() ? quint8(ipSettings[i]) : 0);

    out.recordBytes(ipSettings, MacSize, NetAddressBlockSize);
    out.registers({netreg::AclEnable});
    out.registerRange(netreg::AclRangeFirst,
                      (netreg::AclRangeCount + netreg::DefaultAclRangeCount) * netreg::RegistersPerRange);
    // Ten BCD digits: the low byte of the first register, then both bytes of the next two.
    out.byte(plant.value(netreg::DeviceId1.number));
    out.registers({netreg::DeviceId23, netreg::DeviceId45});
    out.byte(plant.value(netreg::EthernetSpeed.number));

    // The words the console does not read carry no register here: 0.
    for (int r : qvn::SettingWordRegisters)
        out.word(r == qvn::NoRegister ? 0 : plant.value(r));

    Q_ASSERT(out.bytes().size() == StatusReplySize);
    return out.bytes();
}

} // namespace sim
