#pragma once
// The chart control: a white sheet with a title and line series, zoomed by dragging a rectangle
// with the left button.
//
// Contract kept for the system:
// - The plot area is the client area less the margins (see chart_geometry.h) and the title's
//   lines; the bottom and left axes map it to values (see chart_axis.h).
// - It paints its background (a top-to-bottom gradient from Gradient.StartColor to
//   Gradient.EndColor when Gradient.Visible, else the control's colour), the title's lines in
//   the control's font above the plot area, each series as a line clipped to the plot area, and
//   the zoom rectangle while one is dragged. It draws no axis, legend, frame, back wall or 3D
//   effect, whatever their settings; View3D and Legend are only recorded, BevelOuter and BackWall only checked.
// - Mouse: MouseDown, MouseMove and MouseUp run the base first, so that the bound handler runs
//   before the chart's own handling. A left press inside the plot area, whatever keys are held,
//   starts a zoom rectangle (when AllowZoom) from the press point to the pointer. If a modal
//   dialog or box ran during the press's handler, no zoom starts: the box took the mouse before
//   the button's release. Likewise a modal box run by a move's handler drops the rectangle, and
//   so does any modal box that opens while the chart holds the mouse (CancelMode).
// - At the left button's release, with the rectangle more than 16 pixels wide and more than 16
//   high: dragged right and down, both axes take the values under the rectangle (bottom axis:
//   its left to right edge; left axis: its bottom to top edge) and stop being automatic;
//   dragged left or up, the axes return to the scales they had before the first zoom. Any
//   smaller rectangle changes nothing.
// - No panning: the right button runs only the bound handlers, whatever AllowPanning says.
// - Child controls (labels) lie in the chart's own widget; the layer routes their mouse events.

#include "platform/chart/chart_axis.h"
#include "platform/chart/chart_geometry.h"
#include "platform/chart/chart_title.h"
#include "platform/window/controls.h"

#include <QPoint>
#include <QRect>
#include <vector>

namespace tee {

class TLineSeries;

enum TPanningMode { pmNone, pmHorizontal, pmVertical, pmBoth };

class TChart : public vcl::TWinControl {
public:
    TChart();
    ~TChart() override;

    TChartTitle& Title() { return title_; }
    const TChartTitle& Title() const { return title_; }
    TChartAxis& BottomAxis() { return bottomAxis_; }
    const TChartAxis& BottomAxis() const { return bottomAxis_; }
    TChartAxis& LeftAxis() { return leftAxis_; }
    const TChartAxis& LeftAxis() const { return leftAxis_; }

    // The chart does not own its series; a series destroyed leaves its chart.
    void AddSeries(TLineSeries* series);
    // A series that the layout nests inside the chart joins it; other components are refused.
    bool AdoptComponent(vcl::TComponent* component) override;
    void RemoveSeries(TLineSeries* series);
    int SeriesCount() const { return int(series_.size()); }
    TLineSeries* Series(int index) const;

    const TChartMargins& Margins() const { return margins_; }
    void SetMargins(const TChartMargins& margins);
    TPlotArea PlotArea() const;
    // The height that the title's lines take above the plot area; 0 without a title.
    int TitleHeight() const;

    bool AllowZoom() const { return allowZoom_; }
    void SetAllowZoom(bool allow) { allowZoom_ = allow; }
    TPanningMode AllowPanning() const { return allowPanning_; }
    bool Zoomed() const { return zoomed_; }
    // Returns the axes to the scales they had before the first zoom.
    void UndoZoom();
    // Whether a zoom rectangle is being dragged, and where (press point to pointer, normalised).
    bool Zooming() const { return zooming_; }
    QRect ZoomRectangle() const;

    bool GradientVisible() const { return gradientVisible_; }
    vcl::TColor GradientStartColor() const { return gradientStart_; }
    vcl::TColor GradientEndColor() const { return gradientEnd_; }
    bool View3D() const { return view3D_; }
    bool LegendVisible() const { return legendVisible_; }

    // The least and greatest finite value that the series hold along one direction (x for the
    // horizontal one); false when they hold none.
    bool ValueRange(TChartAxis::Direction direction, double& least, double& greatest) const;
    // Schedules a repaint.
    void Invalidate() const;

    bool RoutesMouse() const override { return true; }
    void MouseDown(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void MouseMove(vcl::TShiftState shift, int x, int y) override;
    void MouseUp(vcl::TMouseButton button, vcl::TShiftState shift, int x, int y) override;
    void CancelMode() override;

    bool SetLayoutProperty(const QString& name, const vcl::LayoutValue& value) override;

private:
    void FinishZoom(QPoint from, QPoint to);
    void ZoomTo(QPoint topLeft, QPoint bottomRight);
    bool SetOwnProperty(const QString& name, const vcl::LayoutValue& value);

    TChartTitle title_;
    TChartAxis bottomAxis_{*this, TChartAxis::Direction::Horizontal};
    TChartAxis leftAxis_{*this, TChartAxis::Direction::Vertical};
    std::vector<TLineSeries*> series_;
    TChartMargins margins_;

    bool allowZoom_ = true;
    TPanningMode allowPanning_ = pmBoth;
    bool zoomed_ = false;
    TChartAxis::Scale bottomBeforeZoom_;
    TChartAxis::Scale leftBeforeZoom_;
    bool zooming_ = false;
    QPoint zoomFrom_;
    QPoint zoomTo_;

    bool gradientVisible_ = false;
    vcl::TColor gradientStart_ = vcl::clWhite;
    vcl::TColor gradientEnd_ = vcl::clYellow;
    bool view3D_ = true;
    bool legendVisible_ = true;
};

}  // namespace tee
