#pragma once

// One font for the whole program that covers Hangul and Latin alike. Without it, digits and
// Latin letters come from another font than the Hangul beside them, and sizes and baselines
// jump within one label.
namespace qvn {

// The family preferred first; the others of its kind follow when it is missing. At the
// program's size NanumGothic draws "." with a tail, so that "192.168.30.1" reads as
// "192,168,30,1"; NanumBarunGothic keeps the dot on the baseline and the comma's tail below it,
// at the same line height.
inline constexpr const char* ProgramFontFamily = "NanumBarunGothic";

// The program's size in points. The forms are laid out for it (every window fits 1366 x 768,
// every field its widest value) and the tests measure them in it, whatever size the desktop
// would give.
inline constexpr int ProgramFontPointSize = 9;

// Makes the first installed Nanum family the application font, at the program's size; false
// and no change when none is installed.
bool UseProgramFont();

} // namespace qvn
