#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

namespace sim {

class PlantImage;

// The plant's two rectifier units as function 0x44 reports them: per unit its ID, DC output
// voltage and current in tenths, temperature in degrees C (signed), status flags and firmware
// version. Both start running and sharing the load.
class RectifierUnits {
public:
    static constexpr int Count = 2;

    // What a test can make of a unit with the control line "rect UNIT STATE".
    enum class State {
        Running,  // "ok": in use, reporting, no fault
        Unused,   // "unused": out of use (its RectAlarmMask bit cleared); it no longer answers
        Fault,    // "fault": in use, fan failed (status flag FF), no output current
        CommFail, // "comm-fail": in use, not answering the controller (status bit 8)
    };
    static std::optional<State> StateNamed(const QString& name);

    // The two 12-byte records, unit 1 first.
    QByteArray tableRecord() const;

    // The control line "rect UNIT STATE" without its first word: UNIT 1 or 2, STATE ok, unused,
    // fault or comm-fail. Returns why it was refused, empty when it was carried out.
    QString control(const QStringList& arguments, PlantImage& plant);

    // unit is 1 or 2. Sets the unit's status and output, and its in-use bit in RectAlarmMask
    // (register 34) of plant.
    void setState(int unit, State state, PlantImage& plant);

private:
    struct Unit {
        quint8 id;
        quint16 voltage;    // tenths of a volt
        quint16 current;    // tenths of an ampere
        qint16 temperature; // degrees C
        quint16 status;
        std::array<quint8, 3> firmware;
    };
    std::array<Unit, Count> m_units{{
        {1, 540, 180, 31, 0, {1, 2, 3}},
        {2, 540, 175, 30, 0, {1, 2, 3}},
    }};
};

} // namespace sim
