#pragma once
// A series of points drawn as a line on its chart.
//
// Contract kept for the system:
// - AddXY appends the point after the others, whatever XValues.Order says, and returns its
//   index; the line joins the points in that order. A point whose x or y is not finite is kept
//   but breaks the line and takes no part in the automatic axes.
// - A point's colour clTeeColor stands for the series' colour; any other colour draws the
//   segment that leads to that point.
// - Every change asks the chart for a repaint, which Qt runs later: adding thousands of points
//   costs no drawing until the next paint.
// - The line is LinePen.Width pixels wide; points are never marked and carry no marks, whatever
//   Pointer.Visible and Marks.Visible say.
// - Either of a series and its chart may be destroyed first: the other forgets it.

#include "platform/chart/chart_colors.h"

#include <QString>
#include <vector>

namespace tee {

class TChart;

enum TChartListOrder { loNone, loAscending, loDescending };

class TLineSeries : public vcl::TComponent {
public:
    TLineSeries() = default;
    ~TLineSeries() override;
    TLineSeries(const TLineSeries&) = delete;
    TLineSeries& operator=(const TLineSeries&) = delete;

    void Clear();
    int AddXY(double x, double y, const QString& label = QString(), TColor color = clTeeColor);
    int Count() const { return int(x_.size()); }
    // Raise rtl::EInvalidOperation for an index outside 0..Count()-1.
    double XValue(int index) const;
    double YValue(int index) const;
    const QString& Label(int index) const;
    // The colour that the point was added with, clTeeColor resolved to the series' colour.
    TColor ValueColor(int index) const;

    TColor SeriesColor() const { return seriesColor_; }
    void SetSeriesColor(TColor color);
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int width);

    bool PointerVisible() const { return pointerVisible_; }
    bool MarksVisible() const { return marksVisible_; }
    TChartListOrder XValuesOrder() const { return xOrder_; }
    TChartListOrder YValuesOrder() const { return yOrder_; }

    TChart* ParentChart() const { return chart_; }
    // Moves the series onto chart (nullptr: onto none).
    void SetParentChart(TChart* chart);
    // The chart's name as the layout gave it (ParentChart = "name"), for the form to resolve.
    const QString& ParentChartName() const { return parentChartName_; }

    // The least and greatest finite x (or y) values; false when there are none.
    bool XRange(double& least, double& greatest) const;
    bool YRange(double& least, double& greatest) const;

    // SeriesColor, ParentChart, LinePen.Width, LinePen.Color, Pointer.Visible, Marks.Visible,
    // XValues.Order, YValues.Order.
    bool SetLayoutProperty(const QString& name, const vcl::LayoutValue& value) override;

private:
    friend class TChart;
    void Check(int index) const;
    void Changed();

    std::vector<double> x_;
    std::vector<double> y_;
    std::vector<QString> labels_;
    std::vector<TColor> colors_;
    // Extremes of the finite values; valid while finiteCount_ > 0.
    int finiteCount_ = 0;
    double minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;

    TColor seriesColor_ = vcl::clRed;
    int lineWidth_ = 1;
    bool pointerVisible_ = false;
    bool marksVisible_ = false;
    TChartListOrder xOrder_ = loAscending;
    TChartListOrder yOrder_ = loNone;
    TChart* chart_ = nullptr;
    QString parentChartName_;
};

}  // namespace tee
