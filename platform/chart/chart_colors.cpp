/*
 * Turns a layout's colour value into a TColor: integers pass through unchanged, and names other
 * than clTeeColor go to vcl::ColorFromName.
 */
#include "platform/chart/chart_colors.h"

#include "platform/window/layout_value.h"

namespace tee {

TColor LayoutColor(const vcl::LayoutValue& value)
{
    if (value.kind() == vcl::LayoutValue::Kind::Integer)
        return value.AsInt();
    if (value.AsName() == QLatin1String("clTeeColor"))
        return clTeeColor;
    return vcl::ColorFromName(value.AsName());
}

}  // namespace tee
