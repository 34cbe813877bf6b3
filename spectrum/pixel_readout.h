#pragma once
// The working strip's two read-outs, from a pixel value (a packed colour, -1 outside the picture).
//
// The arithmetic is the one the profile uses: the pixel value over the single-precision constant
// 1000, divided in extended precision.

#include <QString>
#include <cstdint>

namespace orvanel {

// The black level picked from a pixel: the quotient stored in single precision, not rounded to a
// whole number (grey 1 gives 65.792999267578125).
float BlackLevelOf(std::int32_t pixel);

// The black level's caption: the level rounded to a whole number, a half going away from zero,
// without decimals; empty when it rounds to 0.
QString BlackLevelCaption(float level);

// The caption of the value under the pointer: the quotient rounded to a whole number, ties to
// even, written with the decimal separator and one 0 ("16777.0").
QString PixelReadoutCaption(std::int32_t pixel);

}  // namespace orvanel
