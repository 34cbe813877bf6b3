#pragma once
// The intensity profile: one value per picture column, 0 to 3000.

namespace orvanel {

// The profile has one entry per picture column from 0 to this one.
constexpr int kLastProfileColumn = 3000;
constexpr int kProfileEntries = kLastProfileColumn + 1;

// Every entry is a whole number on the scale of a pixel value divided by 1000; 0 at start and
// after each opening, written by the binning for the columns of its band.
extern float tab[kProfileEntries];

}  // namespace orvanel
