#pragma once
// The model of the camera sensor's relative response (Vesta, Toucam webcams) and the corrected
// profile value it gives.
//
// The model is built from four terms of the wavelength lambda (nm), each formed in extended
// precision (long double) and rounded once to single:
//   1: 0.95 / e^((460 - lambda)^2 / 2500)
//   2: 1 / e^((542 - lambda)^2 / 3000)
//   3: 0.94 / e^((625 - lambda)^2 / 3000)
//   4: 0.2 / e^((625 - lambda)^2 / 4000) + 1.65 - 0.0015 * lambda
// Lambda rounded to a whole number, ties to even, picks them: 400 to 550 gives 1 + 2, 551 to 650
// gives 2 + 3, 651 to 800 gives 4, the sums rounded to single. The domain is therefore 399.5 nm
// to 800.5 nm, both included.
//
// Outside the domain the model gives no value: the response there is 0, which the correction
// never divides by (see IsCorrectable), so such columns are not plotted. The domain is decided
// before any term is evaluated, so no exponential of a large exponent is ever taken.

namespace orvanel {

// The response at a single-precision wavelength; 0 outside the domain, NaN and infinities
// included.
float CameraResponse(float lambda);

// The response at a column position through the calibration law: lambda = x * slope +
// intercept, formed in extended precision and rounded to single. A wavelength too far from the
// domain to be held in single precision is outside it, like any other.
float CameraResponseAt(float x, float slope, float intercept);

// Whether a column with this response is corrected and plotted: the response exceeds 0.01
// (in extended precision, so the single nearest 0.01, which lies below it, does not).
bool IsCorrectable(float response);

// The corrected value of a profile entry: (profile - blacklevel + 20) / response, in extended
// precision, handed over as a double.
double CorrectedValue(float profile, float blacklevel, float response);

}  // namespace orvanel
