#pragma once
// The arithmetic of the wavelength calibration: the law from column to wavelength that two
// reference lines give, and its read-out.
//
// Every operation runs in extended precision (long double, a 64-bit significand) on the
// single-precision references, and each result is rounded once to single with rtl::ToSingle,
// which raises rtl::EOverflow "Débordement en virgule flottante" beyond the single range.

#include <QString>

namespace orvanel {

// A bottom-axis value stored as a reference position.
float ReferencePosition(double axisValue);

// A typed wavelength stored as a reference: rtl::StrToFloat of the text (EConvertError for a text
// that is not a number), then rounded to single.
float ReferenceWavelength(const QString& text);

// Whether the two positions leave the law undefined (they are equal as stored).
bool SamePosition(float pos1, float pos2);

// (lambda2 - lambda1) / (pos2 - pos1), in nm per column.
float CalibrationSlope(float pos1, float lambda1, float pos2, float lambda2);

// (lambda1 * pos2 - lambda2 * pos1) / (pos2 - pos1): the wavelength at column 0.
float CalibrationIntercept(float pos1, float lambda1, float pos2, float lambda2);

// The law at a bottom-axis value: axisValue * slope + intercept.
float WavelengthAt(double axisValue, float slope, float intercept);

// The read-out label's text: "Lambda: " and the wavelength with one decimal.
QString WavelengthCaption(float wavelength);

}  // namespace orvanel
