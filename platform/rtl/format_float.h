#pragma once
// FormatFloat: a number written after a pattern of digit placeholders, as the platform does.
//
// Contract:
// - The pattern is made of '0' and '#' placeholders with at most one '.', at least one
//   placeholder in all ("##", "##0.0#", "#0.0", ...). Any other pattern raises rtl::EConvertError.
// - The '.' stands for FormatSettings().DecimalSeparator. No thousands separator is written.
// - The value is rounded at the pattern's last decimal place on its exact decimal expansion, a
//   5 going away from zero (0.25 with "#0.0" gives "0.3", -0.25 gives "-0.3").
// - Integer part: every digit of the rounded value; at least as many digits as there are
//   placeholders from the leftmost integer '0' to the point (zeros added in front). With only '#'
//   there, a zero integer part writes nothing.
// - Decimals: as many as placeholders after the point; trailing zeros are dropped down to the
//   rightmost decimal '0'. The separator is written only when a decimal follows it.
// - So "##" of a magnitude below 0.5 gives the empty text; "##0.0#" of 12 gives "12.0".
// - A minus sign comes before a negative value, unless the value rounds to zero.
// - Infinities and NaN give "INF", "-INF" and "NAN".

#include <QString>

namespace rtl {

QString FormatFloat(const QString& pattern, long double value);

}  // namespace rtl
