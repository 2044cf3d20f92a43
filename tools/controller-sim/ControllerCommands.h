#pragma once

#include "PlantImage.h"

#include <QtGlobal>
#include <array>
#include <functional>

namespace sim {

// What the controller does when the console writes its command and test registers, after the
// register has taken the value:
// - 66 (command, write only, reads 0): 1 resets the controller: a running alarm test ends and
//   the reset handler runs (the simulator closes its TCP connections, as a controller that
//   restarts does). 4 and 8 (configuration and environment reset) are taken without effect on
//   the simulated plant.
// - 102 (alarm test switch): non-zero starts the test, 0 ends it. While it runs, the alarm words
//   (registers 25 to 29) show the real alarms plus those the test masks (103 to 107) force;
//   writing a mask while the test runs changes the forced alarms at once. A test that hears from
//   no console for three minutes ends by itself.
// - 112 to 120 (calibration, the measured register + 105): the measurement reads the written
//   value from then on, in the measured register's unit (220.5 V written as 2205 reads 220 V).
// The BQL counters (108 to 111) need nothing more: they read what was written.
class ControllerCommands {
public:
    using ResetHandler = std::function<void()>;
    // Milliseconds from any fixed point, never going back.
    using Monotonic = std::function<qint64()>;

    static constexpr qint64 TestWithoutContactMs = 3 * 60 * 1000;

    explicit ControllerCommands(PlantImage& plant, Monotonic clock = SteadyMs);

    void setResetHandler(ResetHandler handler) { m_onReset = std::move(handler); }
    bool alarmTestRunning() const { return m_testRunning; }

    // A console's request arrived, before it is answered: an alarm test left alone too long has
    // ended by now.
    void contact();
    // reg was written with value and already holds it.
    void written(int reg, quint16 value);

    static qint64 SteadyMs();

private:
    void command(quint16 value);
    void startTest();
    void endTest();
    void showTestAlarms();
    void calibrate(int measuredReg, quint16 value);

    PlantImage& m_plant;
    Monotonic m_clock;
    qint64 m_lastContactMs = 0;
    ResetHandler m_onReset;
    bool m_testRunning = false;
    // The alarm words as the plant has them, while the test shows more.
    std::array<quint16, 5> m_realAlarms{};
};

} // namespace sim
