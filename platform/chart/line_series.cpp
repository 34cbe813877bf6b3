/*
 * Stores the points in four parallel vectors and updates their finite extremes as points arrive,
 * so that asking for a range needs no scan. Changes that affect the drawing end in Changed, which
 * invalidates the chart if there is one. The methods here never assign chart_ themselves: joining
 * and leaving go through the chart's AddSeries and RemoveSeries.
 */
#include "platform/chart/line_series.h"

#include "platform/chart/chart.h"
#include "platform/chart/layout_choice.h"
#include "platform/window/layout_value.h"

#include <algorithm>
#include <cmath>

namespace tee {

// Leaves the chart first, so that it does not keep a pointer to a destroyed series.
TLineSeries::~TLineSeries()
{
    if (chart_)
        chart_->RemoveSeries(this);
}

void TLineSeries::Clear()
{
    x_.clear();
    y_.clear();
    labels_.clear();
    colors_.clear();
    // This alone voids the old extremes, since the next finite point overwrites them.
    finiteCount_ = 0;
    Changed();
}

int TLineSeries::AddXY(double x, double y, const QString& label, TColor color)
{
    x_.push_back(x);
    y_.push_back(y);
    labels_.push_back(label);
    colors_.push_back(color);
    // Both coordinates must be finite: a point (5, NaN) does not widen the x range either.
    if (std::isfinite(x) && std::isfinite(y)) {
        // The first finite point sets both ends; starting from the initial zeros would turn values
        // 10 and 20 into the range 0..20.
        if (finiteCount_ == 0) {
            minX_ = maxX_ = x;
            minY_ = maxY_ = y;
        } else {
            minX_ = std::min(minX_, x);
            maxX_ = std::max(maxX_, x);
            minY_ = std::min(minY_, y);
            maxY_ = std::max(maxY_, y);
        }
        ++finiteCount_;
    }
    Changed();
    return Count() - 1;
}

void TLineSeries::Check(int index) const
{
    if (index < 0 || index >= Count())
        throw rtl::EInvalidOperation(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
}

double TLineSeries::XValue(int index) const
{
    Check(index);
    return x_[std::size_t(index)];
}

double TLineSeries::YValue(int index) const
{
    Check(index);
    return y_[std::size_t(index)];
}

const QString& TLineSeries::Label(int index) const
{
    Check(index);
    return labels_[std::size_t(index)];
}

TColor TLineSeries::ValueColor(int index) const
{
    Check(index);
    const TColor color = colors_[std::size_t(index)];
    // Resolved on reading, so a later SetSeriesColor also recolours points already added with
    // clTeeColor.
    return color == clTeeColor ? seriesColor_ : color;
}

void TLineSeries::SetSeriesColor(TColor color)
{
    seriesColor_ = color;
    Changed();
}

void TLineSeries::SetLineWidth(int width)
{
    // Zero and negative widths become 1.
    lineWidth_ = std::max(width, 1);
    Changed();
}

void TLineSeries::SetParentChart(TChart* chart)
{
    if (chart == chart_)
        return;
    // The old chart is left before the new one is joined, so that the series is not listed on
    // both.
    if (chart_)
        chart_->RemoveSeries(this);
    if (chart)
        chart->AddSeries(this);
}

bool TLineSeries::XRange(double& least, double& greatest) const
{
    // Without a finite point the outputs stay untouched, so callers must check the result before
    // using them.
    if (finiteCount_ == 0)
        return false;
    least = minX_;
    greatest = maxX_;
    return true;
}

bool TLineSeries::YRange(double& least, double& greatest) const
{
    if (finiteCount_ == 0)
        return false;
    least = minY_;
    greatest = maxY_;
    return true;
}

bool TLineSeries::SetLayoutProperty(const QString& name, const vcl::LayoutValue& value)
{
    if (name == QLatin1String("SeriesColor") || name == QLatin1String("LinePen.Color")) {
        SetSeriesColor(LayoutColor(value));
    } else if (name == QLatin1String("ParentChart")) {
        // Accepts quoted text or a bare name and only records it; the series joins no chart here.
        parentChartName_ = value.kind() == vcl::LayoutValue::Kind::Text ? value.AsText() : value.AsName();
    } else if (name == QLatin1String("LinePen.Width")) {
        SetLineWidth(value.AsInt());
    } else if (name == QLatin1String("Pointer.Visible")) {
        pointerVisible_ = value.AsBool();
    } else if (name == QLatin1String("Marks.Visible")) {
        marksVisible_ = value.AsBool();
    } else if (name == QLatin1String("XValues.Order")) {
        // The cast holds because the names follow the enum's order: loDescending is at position 2
        // in both.
        xOrder_ = TChartListOrder(LayoutChoice(value, {"loNone", "loAscending", "loDescending"}));
    } else if (name == QLatin1String("YValues.Order")) {
        yOrder_ = TChartListOrder(LayoutChoice(value, {"loNone", "loAscending", "loDescending"}));
    } else {
        return vcl::TComponent::SetLayoutProperty(name, value);
    }
    return true;
}

void TLineSeries::Changed()
{
    if (chart_)
        chart_->Invalidate();
}

}  // namespace tee
