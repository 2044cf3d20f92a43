#include "ControllerCommands.h"

#include "console/core/RegisterMap.h"

#include <chrono>

namespace sim {

namespace {

namespace reg = qvn::reg;

constexpr int ControllerReset = 1;
constexpr int FirstAlarmWord = 25;
constexpr int FirstTestMask = 103;
constexpr int AlarmGroups = 5;

bool IsTestMask(int r) {
    return r >= FirstTestMask && r < FirstTestMask + AlarmGroups;
}

bool IsCalibration(int r) {
    return r >= reg::MeasureSlopeAcVoltage.number && r <= reg::MeasureSlopeTemp2.number;
}

// The value a calibration writes, in the unit of the measured register: the calibration
// registers take volts and amperes one decimal place finer than the readings (DC voltage two:
// its reading is in tenths), temperatures in whole degrees like their readings.
int Reading(int measuredReg, int value) {
    switch (measuredReg) {
    case 14:
    case 15:
        return value;
    default:
        return value / 10;
    }
}

} // namespace

ControllerCommands::ControllerCommands(PlantImage& plant, Monotonic clock)
    : m_plant(plant), m_clock(std::move(clock)) {}

qint64 ControllerCommands::SteadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ControllerCommands::contact() {
    const qint64 now = m_clock();
    if (m_testRunning && now - m_lastContactMs >= TestWithoutContactMs)
        endTest();
    m_lastContactMs = now;
}

void ControllerCommands::written(int r, quint16 value) {
    if (r == reg::ControlCommand.number)
        command(value);
    else if (r == reg::AlarmTestEnable.number)
        value != 0 ? startTest() : endTest();
    else if (IsTestMask(r) && m_testRunning)
        showTestAlarms();
    else if (IsCalibration(r))
        calibrate(r - reg::MeasureSlopeOffset, value);
}

void ControllerCommands::command(quint16 value) {
    m_plant.setValue(reg::ControlCommand.number, 0);
    if (value != ControllerReset)
        return;
    endTest();
    if (m_onReset)
        m_onReset();
}

void ControllerCommands::startTest() {
    if (!m_testRunning) {
        for (int g = 0; g < AlarmGroups; ++g)
            m_realAlarms[size_t(g)] = m_plant.value(FirstAlarmWord + g);
        m_testRunning = true;
    }
    showTestAlarms();
}

void ControllerCommands::endTest() {
    if (!m_testRunning)
        return;
    m_plant.setValue(reg::AlarmTestEnable.number, 0);
    for (int g = 0; g < AlarmGroups; ++g)
        m_plant.setValue(FirstAlarmWord + g, m_realAlarms[size_t(g)]);
    m_testRunning = false;
}

void ControllerCommands::showTestAlarms() {
    for (int g = 0; g < AlarmGroups; ++g)
        m_plant.setValue(FirstAlarmWord + g, m_realAlarms[size_t(g)] | m_plant.value(FirstTestMask + g));
}

void ControllerCommands::calibrate(int measuredReg, quint16 value) {
    // Registers 113 and 114 calibrate nothing.
    if (measuredReg == 8 || measuredReg == 9)
        return;
    int reading = Reading(measuredReg, value);
    // The battery current keeps its direction: both calibration items write its magnitude.
    if (measuredReg == reg::BattCurrent.number && qvn::SignedValue(m_plant.value(measuredReg)) < 0)
        reading = -reading;
    m_plant.setValue(measuredReg, quint16(reading));
}

} // namespace sim
