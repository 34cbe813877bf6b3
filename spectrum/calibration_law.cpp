/*
 * Turns two reference lines into a linear law and evaluates it at an axis value. Slope and
 * intercept divide by the same span, so SamePosition has to be asked first.
 */
#include "spectrum/calibration_law.h"

#include "platform/rtl/format_float.h"
#include "platform/rtl/str_to_float.h"
#include "platform/rtl/to_single.h"

namespace orvanel {
namespace {

using Extended = long double;

Extended Span(float pos1, float pos2) { return Extended(pos2) - Extended(pos1); }

}  // namespace

float ReferencePosition(double axisValue) { return rtl::ToSingle(axisValue); }

float ReferenceWavelength(const QString& text) { return rtl::ToSingle(rtl::StrToFloat(text)); }

bool SamePosition(float pos1, float pos2) { return Span(pos1, pos2) == 0; }

float CalibrationSlope(float pos1, float lambda1, float pos2, float lambda2)
{
    return rtl::ToSingle((Extended(lambda2) - Extended(lambda1)) / Span(pos1, pos2));
}

float CalibrationIntercept(float pos1, float lambda1, float pos2, float lambda2)
{
    // Lines at 100 (400 nm) and 300 (600 nm) give (400 * 300 - 600 * 100) / 200 = 300; with the
    // slope 200 / 200 = 1, position 100 reads 400 again.
    return rtl::ToSingle((Extended(lambda1) * pos2 - Extended(lambda2) * pos1) / Span(pos1, pos2));
}

float WavelengthAt(double axisValue, float slope, float intercept)
{
    return rtl::ToSingle(Extended(axisValue) * slope + intercept);
}

QString WavelengthCaption(float wavelength)
{
    return QStringLiteral("Lambda: ") + rtl::FormatFloat(QStringLiteral("#0.0"), wavelength);
}

}  // namespace orvanel
