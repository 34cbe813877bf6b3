#pragma once
// The wavelength calibration: two reference lines give a linear law from column to wavelength.

namespace orvanel {

extern bool firstline;  // the next calibration press asks for line 1
extern bool nocalib;    // no line 2 has been accepted yet
extern float pos1, lambda1, pos2, lambda2;
extern float slope;      // nm per column
extern float intercept;  // nm at column 0

}  // namespace orvanel
