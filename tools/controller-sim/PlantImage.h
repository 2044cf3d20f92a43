#pragma once

#include "RectifierUnits.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

namespace sim {

// What the simulated controller holds: its input registers (block 0, registers 0..127, and block 1,
// registers 0x1001..0x1033) and the records that only its own functions carry. Registers are 16-bit
// words; signed quantities are kept as two's complement, exactly as they travel.
class PlantImage {
public:
    static constexpr int Block0First = 0;
    static constexpr int Block0Last = 127;
    static constexpr int Block1First = 0x1001;
    static constexpr int Block1Last = 0x1033;
    static constexpr int DryContactCount = 5;

    PlantImage();

    static bool contains(int reg);
    // True when every register of first .. first + count - 1 lies in the image.
    static bool containsRange(int first, int count);

    // reg must lie in the image.
    quint16 value(int reg) const;
    // False (and nothing stored) when reg lies outside the image.
    bool setValue(int reg, quint16 value);

    const QByteArray& controllerInfoRecord() const { return m_controllerInfo; }
    void setControllerInfoRecord(const QByteArray& record) { m_controllerInfo = record; }

    const QByteArray& ipSettingsRecord() const { return m_ipSettings; }
    void setIpSettingsRecord(const QByteArray& record) { m_ipSettings = record; }

    // The two rectifier units that function 0x44 reports.
    const RectifierUnits& rectifiers() const { return m_rectifiers; }
    RectifierUnits& rectifiers() { return m_rectifiers; }

    // number is 1 .. DryContactCount.
    const QByteArray& dryContactRecord(int number) const;
    void setDryContactRecord(int number, const QByteArray& record);

private:
    static int slotOf(int reg);

    QList<quint16> m_registers;
    QByteArray m_controllerInfo;
    QByteArray m_ipSettings;
    QList<QByteArray> m_dryContacts;
    RectifierUnits m_rectifiers;
};

} // namespace sim
