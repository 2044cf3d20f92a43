#pragma once

#include "PlantImage.h"

#include <QtGlobal>

namespace sim {

// A register write from either link as the controller takes it. Most registers hold what is
// written. Two are commands, and the status shows what they did rather than the code:
//   BattTestManual  the stop code ends the test, so the register reads 0 (no test running); the
//                   start code is kept, so it reads non-zero while the test runs
//   BqlAlarmClear   1 clears the battery-quality alarm; the register keeps what it held
// A value that is no command the controller knows is kept as written.
// False (and nothing changed) when reg lies outside the image.
bool WriteRegister(PlantImage& plant, int reg, quint16 value);

} // namespace sim
