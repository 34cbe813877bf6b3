#include "platform/chart/chart.h"

#include "platform/chart/chart_colors.h"
#include "platform/chart/chart_widget.h"
#include "platform/chart/layout_choice.h"
#include "platform/chart/line_series.h"
#include "platform/window/layout_value.h"
#include "platform/window/modal.h"

#include <QFontMetrics>
#include <algorithm>
#include <cstdlib>

namespace tee {
namespace {

// A zoom rectangle must be wider and higher than this, in pixels.
constexpr long long kZoomThreshold = 16;

}  // namespace

TChart::TChart() : vcl::TWinControl(new ChartWidget(*this))
{
    title_.OnChange = [this] { Invalidate(); };
}

TChart::~TChart()
{
    // Series are not owned and may outlive the chart; their back pointers would otherwise dangle.
    for (TLineSeries* series : series_)
        series->chart_ = nullptr;
    if (auto* widget = static_cast<ChartWidget*>(Widget()))
        widget->Detach();
}

void TChart::AddSeries(TLineSeries* series)
{
    if (!series || series->chart_ == this)
        return;
    // A series belongs to one chart at a time. The old chart lets go first, because RemoveSeries
    // clears the back pointer that is set below.
    if (series->chart_)
        series->chart_->RemoveSeries(series);
    series_.push_back(series);
    series->chart_ = this;
    Invalidate();
}

bool TChart::AdoptComponent(vcl::TComponent* component)
{
    auto* series = dynamic_cast<TLineSeries*>(component);
    if (!series)
        return false;
    AddSeries(series);
    return true;
}

void TChart::RemoveSeries(TLineSeries* series)
{
    const auto found = std::find(series_.begin(), series_.end(), series);
    if (found == series_.end())
        return;
    series_.erase(found);
    series->chart_ = nullptr;
    Invalidate();
}

TLineSeries* TChart::Series(int index) const
{
    // Tested before the cast, which would turn -1 into a huge index.
    if (index < 0 || index >= SeriesCount())
        throw rtl::EInvalidOperation(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
    return series_[std::size_t(index)];
}

void TChart::SetMargins(const TChartMargins& margins)
{
    margins_ = margins;
    Invalidate();
}

int TChart::TitleHeight() const
{
    if (!title_.Shown() || !Widget())
        return 0;
    // Two lines in a font 15 pixels high take 30 pixels.
    return QFontMetrics(Widget()->font()).height() * title_.Text().Count();
}

TPlotArea TChart::PlotArea() const { return ComputePlotArea(Width(), Height(), margins_, TitleHeight()); }

bool TChart::ValueRange(TChartAxis::Direction direction, double& least, double& greatest) const
{
    bool found = false;
    for (const TLineSeries* series : series_) {
        double low = 0, high = 0;
        const bool has = direction == TChartAxis::Direction::Horizontal ? series->XRange(low, high)
                                                                        : series->YRange(low, high);
        if (!has)
            continue;
        // The first series with values seeds both ends, so what the caller passed in never counts:
        // 2..5 and -1..3 give -1..5.
        least = found ? std::min(least, low) : low;
        greatest = found ? std::max(greatest, high) : high;
        found = true;
    }
    return found;
}

void TChart::Invalidate() const
{
    if (QWidget* widget = Widget())
        widget->update();
}

QRect TChart::ZoomRectangle() const
{
    // Not QRect::normalized(), which moves swapped corners by a pixel.
    return QRect(QPoint(std::min(zoomFrom_.x(), zoomTo_.x()), std::min(zoomFrom_.y(), zoomTo_.y())),
                 QPoint(std::max(zoomFrom_.x(), zoomTo_.x()), std::max(zoomFrom_.y(), zoomTo_.y())));
}

void TChart::MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y)
{
    // The base call runs the bound handler; a different count afterwards shows that a modal loop
    // ran meanwhile. AllowZoom is also tested after it, so the handler can still change it.
    const int modalRuns = vcl::ModalRunCount();
    vcl::TWinControl::MouseDown(button, shift, x, y);
    if (button != vcl::mbLeft || vcl::ModalRunCount() != modalRuns || !allowZoom_)
        return;
    const TPlotArea area = PlotArea();
    // An axis without length answers 0 for any pixel, which would leave no range to zoom to.
    if (area.Right <= area.Left || area.Bottom <= area.Top || !area.Contains(x, y))
        return;
    zooming_ = true;
    zoomFrom_ = zoomTo_ = QPoint(x, y);
    Invalidate();
}

void TChart::MouseMove(vcl::TShiftState shift, int x, int y)
{
    const int modalRuns = vcl::ModalRunCount();
    vcl::TWinControl::MouseMove(shift, x, y);
    if (!zooming_)
        return;
    if (vcl::ModalRunCount() != modalRuns)
        zooming_ = false;
    else
        zoomTo_ = QPoint(x, y);
    Invalidate();
}

void TChart::MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y)
{
    vcl::TWinControl::MouseUp(button, shift, x, y);
    if (button != vcl::mbLeft || !zooming_)
        return;
    zooming_ = false;
    FinishZoom(zoomFrom_, QPoint(x, y));
    Invalidate();
}

void TChart::CancelMode()
{
    if (!zooming_)
        return;
    zooming_ = false;
    Invalidate();
}

void TChart::FinishZoom(QPoint from, QPoint to)
{
    // Widened before subtracting, so that distant coordinates cannot overflow int. Both sides must
    // exceed the threshold: 17 by 17 zooms, 200 by 16 does nothing, -30 by 40 undoes.
    const long long dx = (long long)to.x() - from.x();
    const long long dy = (long long)to.y() - from.y();
    if (std::llabs(dx) <= kZoomThreshold || std::llabs(dy) <= kZoomThreshold)
        return;
    if (dx > 0 && dy > 0)
        ZoomTo(from, to);
    else
        UndoZoom();
}

void TChart::ZoomTo(QPoint topLeft, QPoint bottomRight)
{
    // All four values are read before either axis changes, since CalcPosPoint depends on the scale
    // in effect. Pixels grow downwards, so the lower edge gives the left axis its minimum.
    const double left = bottomAxis_.CalcPosPoint(topLeft.x());
    const double right = bottomAxis_.CalcPosPoint(bottomRight.x());
    const double bottom = leftAxis_.CalcPosPoint(bottomRight.y());
    const double top = leftAxis_.CalcPosPoint(topLeft.y());
    // Saved on the first zoom only: after zooming from 0..100 to 20..60 and then 30..40, undoing
    // goes straight back to 0..100, with the automatic flags as they were.
    if (!zoomed_) {
        bottomBeforeZoom_ = bottomAxis_.StoredScale();
        leftBeforeZoom_ = leftAxis_.StoredScale();
    }
    bottomAxis_.SetMinMax(left, right);
    leftAxis_.SetMinMax(bottom, top);
    zoomed_ = true;
}

void TChart::UndoZoom()
{
    if (!zoomed_)
        return;
    bottomAxis_.SetScale(bottomBeforeZoom_);
    leftAxis_.SetScale(leftBeforeZoom_);
    zoomed_ = false;
}

bool TChart::SetLayoutProperty(const QString& name, const vcl::LayoutValue& value)
{
    if (SetOwnProperty(name, value))
        return true;
    return vcl::TWinControl::SetLayoutProperty(name, value);
}

bool TChart::SetOwnProperty(const QString& name, const vcl::LayoutValue& value)
{
    // Strips a matching prefix: "BottomAxis.Minimum" leaves "Minimum" in rest. Without a match
    // rest is untouched.
    const auto under = [&name](const char* prefix, QString& rest) {
        const QLatin1String start(prefix);
        if (!name.startsWith(start))
            return false;
        rest = name.mid(start.size());
        return true;
    };
    QString rest;
    // A name that the title refuses gives false, and SetLayoutProperty then offers it whole to the
    // base.
    if (under("Title.", rest))
        return title_.SetLayoutProperty(rest, value);
    if (under("BottomAxis.", rest))
        return bottomAxis_.SetLayoutProperty(rest, value);
    if (under("LeftAxis.", rest))
        return leftAxis_.SetLayoutProperty(rest, value);

    // The copy takes whichever margin is named. For other properties it is stored back unchanged,
    // and SetMargins then serves for its repaint; an unknown name returns before that.
    TChartMargins margins = margins_;
    if (name == QLatin1String("MarginLeft"))
        margins.Left = value.AsInt();
    else if (name == QLatin1String("MarginRight"))
        margins.Right = value.AsInt();
    else if (name == QLatin1String("MarginTop"))
        margins.Top = value.AsInt();
    else if (name == QLatin1String("MarginBottom"))
        margins.Bottom = value.AsInt();
    else if (name == QLatin1String("AllowZoom"))
        allowZoom_ = value.AsBool();
    else if (name == QLatin1String("AllowPanning"))
        allowPanning_ = TPanningMode(LayoutChoice(value, {"pmNone", "pmHorizontal", "pmVertical", "pmBoth"}));
    else if (name == QLatin1String("Legend.Visible"))
        legendVisible_ = value.AsBool();
    else if (name == QLatin1String("View3D"))
        view3D_ = value.AsBool();
    else if (name == QLatin1String("BevelOuter") || name == QLatin1String("BevelInner"))
        LayoutChoice(value, {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
    else if (name == QLatin1String("BackWall.Brush.Style"))
        LayoutChoice(value, {"bsSolid", "bsClear"});
    else if (name == QLatin1String("Gradient.Visible"))
        gradientVisible_ = value.AsBool();
    else if (name == QLatin1String("Gradient.StartColor"))
        gradientStart_ = LayoutColor(value);
    else if (name == QLatin1String("Gradient.EndColor"))
        gradientEnd_ = LayoutColor(value);
    else
        return false;
    SetMargins(margins);
    return true;
}

}  // namespace tee
