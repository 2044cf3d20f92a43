#pragma once

#include <array>

// The console's copies of the two polled blocks, one integer (0 to 65535) per register.
namespace qvn {

// InputRegs[r] is input register r, 1 to 127 (entry 0 is unused).
inline constexpr int InputRegisterLast = 127;
using InputRegisterImage = std::array<int, InputRegisterLast + 1>;

// NetRegs[k] is input register 0x1000 + k, 1 to 51 (entry 0 is unused).
inline constexpr int NetRegisterLast = 51;
using NetRegisterImage = std::array<int, NetRegisterLast + 1>;

} // namespace qvn
