#pragma once
// One axis of a chart: the scale that maps values to the plot area's pixels.
//
// Contract kept for the system:
// - The bottom axis runs from Minimum at the plot area's left pixel (IStartPos) to Maximum at
//   its right pixel (IEndPos); the left axis from Maximum at the top pixel (IStartPos) down to
//   Minimum at the bottom pixel (IEndPos).
// - CalcPosPoint(p) is the value at pixel p, linear and not clamped outside the axis:
//   Minimum + (p - IStartPos) * (Maximum - Minimum) / (IEndPos - IStartPos) for the bottom axis;
//   0 while the axis has no length (IEndPos <= IStartPos). CalcPosValue is its inverse, rounded
//   to the nearest pixel.
// - An end is automatic when Automatic or its own AutomaticMinimum / AutomaticMaximum is set: it
//   then takes the least / greatest finite value that the chart's series hold on this axis (the
//   stored value while they hold none). When both ends are automatic and the values leave no
//   span (a flat profile, or no point at all), the axis spans value - 1 .. value + 1.
// - SetMinMax fixes both ends (the axis stops being automatic); a value that is not finite
//   raises rtl::EInvalidOperation.
// - Visible only records the setting: the chart draws no axis.

#include "platform/window/layout_value.h"

#include <QString>

namespace tee {

class TChart;

class TChartAxis {
public:
    enum class Direction { Horizontal, Vertical };

    // What a zoom changes and its undoing restores.
    struct Scale {
        double Minimum = 0;
        double Maximum = 0;
        bool Automatic = true;
        bool AutomaticMinimum = true;
        bool AutomaticMaximum = true;
    };

    TChartAxis(const TChart& chart, Direction direction);
    TChartAxis(const TChartAxis&) = delete;
    TChartAxis& operator=(const TChartAxis&) = delete;

    // The ends in effect, automatic ones included.
    double Minimum() const;
    double Maximum() const;
    void SetMinimum(double value);
    void SetMaximum(double value);
    void SetMinMax(double minimum, double maximum);

    bool Automatic() const { return scale_.Automatic; }
    bool AutomaticMinimum() const { return scale_.AutomaticMinimum; }
    bool AutomaticMaximum() const { return scale_.AutomaticMaximum; }
    void SetAutomatic(bool value);
    void SetAutomaticMinimum(bool value);
    void SetAutomaticMaximum(bool value);

    bool Visible() const { return visible_; }
    void SetVisible(bool value) { visible_ = value; }

    int IStartPos() const;
    int IEndPos() const;
    double CalcPosPoint(int pixel) const;
    int CalcPosValue(double value) const;

    // The linear map from values to unrounded pixels in effect, for drawing many points:
    // pixel = Start + (value - Origin) * Scale. Scale is 0 while the axis has no length or span.
    struct Mapping {
        double Start = 0;
        double Origin = 0;
        double Scale = 0;
        double PixelOf(double value) const { return Start + (value - Origin) * Scale; }
    };
    Mapping CurrentMapping() const;

    const Scale& StoredScale() const { return scale_; }
    void SetScale(const Scale& scale);

    // Properties under the axis's prefix: Automatic, AutomaticMinimum, AutomaticMaximum,
    // Minimum, Maximum, Visible.
    bool SetLayoutProperty(const QString& name, const vcl::LayoutValue& value);

private:
    struct Range {
        double Minimum;
        double Maximum;
    };
    Range EffectiveRange() const;
    void Changed();

    const TChart& chart_;
    Direction direction_;
    Scale scale_;
    bool visible_ = true;
};

}  // namespace tee
