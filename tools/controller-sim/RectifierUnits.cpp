/*
 * Holds two rectifier units and renders them as the table record for function 0x44. A state change
 * updates both the unit and bit 0 or 1 of the alarm mask in plant register 34. control() parses a
 * text command into such a change and returns an error message, or an empty string on success.
 */
#include "RectifierUnits.h"

#include "PlantImage.h"

namespace sim {

namespace {

constexpr int RectAlarmMaskRegister = 34; // bit 0 unit 1 in use, bit 1 unit 2
constexpr quint16 FanFail = 0x0040;       // status flag FF
constexpr quint16 NoCommunication = 0x0100;
constexpr quint16 RunningCurrent[RectifierUnits::Count] = {180, 175};

void AppendWord(QByteArray& bytes, int word) {
    bytes.append(char((word >> 8) & 0xFF)).append(char(word & 0xFF));
}

} // namespace

std::optional<RectifierUnits::State> RectifierUnits::StateNamed(const QString& name) {
    if (name == QLatin1String("ok"))
        return State::Running;
    if (name == QLatin1String("unused"))
        return State::Unused;
    if (name == QLatin1String("fault"))
        return State::Fault;
    if (name == QLatin1String("comm-fail"))
        return State::CommFail;
    return std::nullopt;
}

// Expects exactly two arguments, such as "2 fault"; a non-numeric unit, a unit outside 1..2 or an
// unknown state name all return the usage text.
QString RectifierUnits::control(const QStringList& arguments, PlantImage& plant) {
    bool numeric = false;
    const int unit = arguments.size() == 2 ? arguments[0].toInt(&numeric) : 0;
    const std::optional<State> state = arguments.size() == 2 ? StateNamed(arguments[1]) : std::nullopt;
    if (!numeric || unit < 1 || unit > Count || !state)
        return QStringLiteral("rect wants a unit 1 or 2 and ok, unused, fault or comm-fail");
    setState(unit, *state, plant);
    return {};
}

// Each unit contributes its id byte, four big-endian words and its firmware bytes; a negative
// temperature travels as two's complement.
QByteArray RectifierUnits::tableRecord() const {
    QByteArray record;
    for (const Unit& unit : m_units) {
        record.append(char(unit.id));
        AppendWord(record, unit.voltage);
        AppendWord(record, unit.current);
        AppendWord(record, quint16(unit.temperature));
        AppendWord(record, unit.status);
        for (quint8 part : unit.firmware)
            record.append(char(part));
    }
    return record;
}

void RectifierUnits::setState(int number, State state, PlantImage& plant) {
    Q_ASSERT(number >= 1 && number <= Count);
    Unit& unit = m_units[size_t(number - 1)];
    // Unit 1 maps to mask bit 0x0001 and unit 2 to 0x0002.
    const quint16 bit = quint16(1 << (number - 1));
    quint16 mask = plant.value(RectAlarmMaskRegister);
    // Only Unused clears the bit; a faulted or silent unit stays marked as in use.
    mask = state == State::Unused ? quint16(mask & ~bit) : quint16(mask | bit);
    plant.setValue(RectAlarmMaskRegister, mask);
    switch (state) {
    case State::Running:
        unit.status = 0;
        unit.current = RunningCurrent[number - 1];
        break;
    case State::Fault:
        unit.status = FanFail;
        unit.current = 0;
        break;
    case State::Unused: // a unit out of use is not answering either
    case State::CommFail:
        unit.status = NoCommunication;
        unit.current = 0;
        break;
    }
}

} // namespace sim
