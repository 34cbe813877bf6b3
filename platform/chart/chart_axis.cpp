/*
 * Converts between values and pixels from a stored scale and two things asked of the chart at each
 * call: its plot area and its series' value range. EffectiveRange settles the ends in use, and
 * both directions of conversion build on it. Setters touch only the stored scale and then have the
 * chart repaint, so nothing computed needs refreshing.
 */
#include "platform/chart/chart_axis.h"

#include "platform/chart/chart.h"

#include <cmath>

namespace tee {
namespace {

void CheckFinite(double value)
{
    if (!std::isfinite(value))
        throw rtl::EInvalidOperation(QStringLiteral("Valeur d'axe incorrecte"));
}

// Pixels far beyond any screen, kept well inside int.
constexpr double kPixelLimit = 1e9;

}  // namespace

TChartAxis::TChartAxis(const TChart& chart, Direction direction) : chart_(chart), direction_(direction) {}

TChartAxis::Range TChartAxis::EffectiveRange() const
{
    Range range{scale_.Minimum, scale_.Maximum};
    const bool autoMin = scale_.Automatic || scale_.AutomaticMinimum;
    const bool autoMax = scale_.Automatic || scale_.AutomaticMaximum;
    if (!autoMin && !autoMax)
        return range;
    double least = 0, greatest = 0;
    if (chart_.ValueRange(direction_, least, greatest)) {
        if (autoMin)
            range.Minimum = least;
        if (autoMax)
            range.Maximum = greatest;
    }
    // Widened only when both ends are automatic: a flat profile at 5 gives 4..6. With one end
    // fixed the span can still be 0, which CurrentMapping handles.
    if (autoMin && autoMax && range.Minimum == range.Maximum) {
        range.Minimum -= 1;
        range.Maximum += 1;
    }
    return range;
}

double TChartAxis::Minimum() const { return EffectiveRange().Minimum; }
double TChartAxis::Maximum() const { return EffectiveRange().Maximum; }

void TChartAxis::SetMinimum(double value)
{
    CheckFinite(value);
    // Only the stored end changes; it stays without effect while this end is automatic and the
    // series hold values.
    scale_.Minimum = value;
    Changed();
}

void TChartAxis::SetMaximum(double value)
{
    CheckFinite(value);
    scale_.Maximum = value;
    Changed();
}

void TChartAxis::SetMinMax(double minimum, double maximum)
{
    // Both are checked before the assignment, so a refused value leaves the scale as it was.
    CheckFinite(minimum);
    CheckFinite(maximum);
    scale_ = Scale{minimum, maximum, false, false, false};
    Changed();
}

void TChartAxis::SetAutomatic(bool value)
{
    // Clearing this flag alone does not fix the ends: each stays automatic while its own flag is
    // set.
    scale_.Automatic = value;
    Changed();
}

void TChartAxis::SetAutomaticMinimum(bool value)
{
    scale_.AutomaticMinimum = value;
    Changed();
}

void TChartAxis::SetAutomaticMaximum(bool value)
{
    scale_.AutomaticMaximum = value;
    Changed();
}

void TChartAxis::SetScale(const Scale& scale)
{
    // The flags come back with the ends, so undoing a zoom can make the axis automatic again.
    scale_ = scale;
    Changed();
}

int TChartAxis::IStartPos() const
{
    const TPlotArea area = chart_.PlotArea();
    return direction_ == Direction::Horizontal ? area.Left : area.Top;
}

int TChartAxis::IEndPos() const
{
    const TPlotArea area = chart_.PlotArea();
    return direction_ == Direction::Horizontal ? area.Right : area.Bottom;
}

double TChartAxis::CalcPosPoint(int pixel) const
{
    const int start = IStartPos(), end = IEndPos();
    if (end <= start)
        return 0;
    const Range range = EffectiveRange();
    const double length = double(end) - double(start);
    if (direction_ == Direction::Horizontal)
        return range.Minimum + (double(pixel) - start) * (range.Maximum - range.Minimum) / length;
    // The top pixel holds the maximum, so values fall as pixels grow: with pixels 10..110 and
    // values 0..50, pixel 30 gives 50 - 20 * 50 / 100 = 40.
    return range.Maximum - (double(pixel) - start) * (range.Maximum - range.Minimum) / length;
}

TChartAxis::Mapping TChartAxis::CurrentMapping() const
{
    Mapping mapping;
    const int start = IStartPos(), end = IEndPos();
    mapping.Start = start;
    const Range range = EffectiveRange();
    const double span = range.Maximum - range.Minimum;
    // The default mapping has Scale 0, which avoids dividing by a zero span and puts every finite
    // value at Start.
    if (end <= start || span == 0 || !std::isfinite(span))
        return mapping;
    const double length = double(end) - double(start);
    if (direction_ == Direction::Horizontal) {
        mapping.Origin = range.Minimum;
        mapping.Scale = length / span;
    } else {
        // The negative scale turns the axis upside down: for pixels 10..110 and values 0..50 it is
        // -2, and 40 lands on 10 + (40 - 50) * -2 = 30.
        mapping.Origin = range.Maximum;
        mapping.Scale = -length / span;
    }
    return mapping;
}

int TChartAxis::CalcPosValue(double value) const
{
    const double pixel = CurrentMapping().PixelOf(value);
    // Tested before the clamp, because fmin and fmax drop a NaN and would return the pixel limit.
    // The clamp keeps the rounded result within int.
    if (std::isnan(pixel))
        return IStartPos();
    return int(std::lround(std::fmax(-kPixelLimit, std::fmin(kPixelLimit, pixel))));
}

bool TChartAxis::SetLayoutProperty(const QString& name, const vcl::LayoutValue& value)
{
    if (name == QLatin1String("Automatic"))
        SetAutomatic(value.AsBool());
    else if (name == QLatin1String("AutomaticMinimum"))
        SetAutomaticMinimum(value.AsBool());
    else if (name == QLatin1String("AutomaticMaximum"))
        SetAutomaticMaximum(value.AsBool());
    else if (name == QLatin1String("Minimum"))
        SetMinimum(value.AsNumber());
    else if (name == QLatin1String("Maximum"))
        SetMaximum(value.AsNumber());
    else if (name == QLatin1String("Visible"))
        SetVisible(value.AsBool());
    else
        return false;
    return true;
}

void TChartAxis::Changed() { chart_.Invalidate(); }

}  // namespace tee
