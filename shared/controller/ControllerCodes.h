#pragma once

// Values both consoles write to the controller with a fixed meaning.
namespace qvn {

// Written to the manual battery-test register (BattTestManual): starts a discharge test.
inline constexpr int BattTestStartCode = 1;
// Written to the same register: stops the test.
inline constexpr int BattTestStopCode = 2;

} // namespace qvn
