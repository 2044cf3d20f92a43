#pragma once

// One font for the whole program that covers Hangul and Latin alike. Without it, digits and
// Latin letters come from another font than the Hangul beside them, and sizes and baselines
// jump within one label.
namespace qvn {

// The family preferred first; the others of its kind follow when it is missing.
inline constexpr const char* ProgramFontFamily = "NanumGothic";

// Makes the first installed Nanum family the application font (keeping the point size); false
// and no change when none is installed.
bool UseProgramFont();

} // namespace qvn
