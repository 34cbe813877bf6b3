#pragma once
// Colours as the chart's layout and its series use them.

#include "platform/window/controls.h"

namespace tee {

using vcl::TColor;

// A point's colour that stands for "the series' own colour".
constexpr TColor clTeeColor = 0x20000000;

// A colour written in the layout: a colour name (clRed, ..., clTeeColor) or a number.
TColor LayoutColor(const vcl::LayoutValue& value);

}  // namespace tee
