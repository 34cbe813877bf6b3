// The chart's and the series' layout properties.
#include "tests/platform/chart/spectrum_chart.h"

#include "platform/window/forms.h"
#include "platform/window/stdctrls.h"

#include <gtest/gtest.h>

namespace {

using chart_test::Name;
using chart_test::SpectrumChart;
using vcl::LayoutValue;

// AllowZoom, the top and bottom margins and the left axis's Automatic are not set by
// SpectrumChart, so for these the test pins the chart's own defaults. The other values come
// through the layout names that the fixture sets.
TEST(ChartLayout, SetsWhatTheWindowLayoutNames)
{
    SpectrumChart spectrum;
    const tee::TChart& chart = *spectrum.chart;
    EXPECT_EQ(chart.Left(), -11);
    EXPECT_EQ(chart.Top(), -2);
    EXPECT_EQ(chart.AllowPanning(), tee::pmNone);
    EXPECT_TRUE(chart.AllowZoom());
    EXPECT_EQ(chart.Margins().Top, 4);
    EXPECT_EQ(chart.Margins().Bottom, 4);
    // A fatal check, because reading a line past the end of the title raises EInvalidOperation.
    ASSERT_EQ(chart.Title().Text().Count(), 1);
    EXPECT_EQ(chart.Title().Text()[0], QStringLiteral("Spectre"));
    EXPECT_EQ(chart.Title().Alignment(), vcl::taLeftJustify);
    EXPECT_FALSE(chart.BottomAxis().Visible());
    EXPECT_FALSE(chart.LeftAxis().Visible());
    EXPECT_TRUE(chart.LeftAxis().Automatic());
    EXPECT_FALSE(chart.LegendVisible());
    EXPECT_FALSE(chart.View3D());
    EXPECT_TRUE(chart.GradientVisible());
    EXPECT_EQ(chart.GradientEndColor(), vcl::clWhite);
    EXPECT_EQ(chart.Widget()->cursor().shape(), Qt::CrossCursor);
    EXPECT_TRUE(chart.RoutesMouse());
    ASSERT_EQ(chart.SeriesCount(), 1);
    EXPECT_EQ(chart.Series(0), spectrum.series.get());
    EXPECT_EQ(spectrum.series->XValuesOrder(), tee::loAscending);
}

// SetLayoutProperty has two ways to fail. An unknown name returns false, so the caller can report
// it, while a known name with an unusable value raises EReadError.
TEST(ChartLayout, UnknownNamesAreRefusedAndWrongValuesRaise)
{
    SpectrumChart spectrum;
    tee::TChart& chart = *spectrum.chart;
    // The dotted names start with a part that exists, so the refusal has to come from the nested
    // lookup and not from the first part.
    for (const char* name : {"NoSuchProperty", "Title.NoSuch", "BottomAxis.NoSuch", "LeftAxis.Grid.Visible"})
        EXPECT_FALSE(chart.SetLayoutProperty(QString::fromLatin1(name), Name("true"))) << name;
    EXPECT_FALSE(spectrum.series->SetLayoutProperty(QStringLiteral("NoSuch"), Name("true")));
    EXPECT_THROW(chart.SetLayoutProperty(QStringLiteral("AllowPanning"), Name("pmSideways")), rtl::EReadError);
    EXPECT_THROW(chart.SetLayoutProperty(QStringLiteral("Title.Alignment"), Name("taMiddle")), rtl::EReadError);
    // The value's kind counts as well as its content: MarginLeft takes an integer, and the text
    // "1" is not converted to one.
    EXPECT_THROW(chart.SetLayoutProperty(QStringLiteral("MarginLeft"), LayoutValue::Text(QStringLiteral("1"))),
                 rtl::EReadError);
    EXPECT_THROW(chart.SetLayoutProperty(QStringLiteral("Gradient.EndColor"), Name("clMauve")), rtl::EReadError);
    EXPECT_THROW(spectrum.series->SetLayoutProperty(QStringLiteral("XValues.Order"), Name("loRandom")), rtl::EReadError);
}

// The series stands alone here, without a chart, so its properties must be settable before it is
// attached to one.
TEST(ChartLayout, SeriesProperties)
{
    tee::TLineSeries series;
    chart_test::Set(series, "SeriesColor", Name("clBlue"));
    chart_test::Set(series, "LinePen.Width", LayoutValue::Integer(2));
    chart_test::Set(series, "ParentChart", Name("picgraf"));
    EXPECT_EQ(series.SeriesColor(), vcl::clBlue);
    EXPECT_EQ(series.LineWidth(), 2);
    EXPECT_EQ(series.ParentChartName(), QStringLiteral("picgraf"));
    // Setting ParentChart by name just records the name. The pointer stays null, since nothing
    // here looks up a chart called picgraf.
    EXPECT_EQ(series.ParentChart(), nullptr);
}

// The title's lines are edited in place through Text(), with no call to tell the chart, so
// TitleHeight has to follow the list's current content.
TEST(ChartLayout, TitleChangesReachThePlotArea)
{
    SpectrumChart spectrum;
    tee::TChart& chart = *spectrum.chart;
    const int oneLine = chart.TitleHeight();
    chart.Title().Text().Add(QStringLiteral("second"));
    EXPECT_EQ(chart.TitleHeight(), 2 * oneLine);
    // The title now holds two lines, at 0 and 1, so index 2 is the first one past the end.
    EXPECT_THROW(chart.Title().Text()[2], rtl::EInvalidOperation);
    chart.Title().Text().Clear();
    EXPECT_EQ(chart.TitleHeight(), 0);
    // AdoptComponent reports by its result whether it took the component. A chart is not something
    // that a chart takes.
    EXPECT_FALSE(chart.AdoptComponent(&chart));
}

// The form that the layout text fills. The pointers start null, so a field that was not bound
// shows up in the ASSERT_NE checks.
struct ChartForm : vcl::TForm {
    tee::TChart* picgraf = nullptr;
    tee::TLineSeries* Series1 = nullptr;
    vcl::TLabel* etiklamb = nullptr;
};

TEST(ChartLayout, FormLayoutNestsTheSeriesAndTheLabelInTheChart)
{
    const QByteArray layout = R"(object Form1: ChartForm
  Bounds = [0 0 400 300]
  object picgraf: TChart
    Bounds = [-11 -2 3060 322]
    MarginLeft = 1
    object Series1: TLineSeries
      SeriesColor = clRed
      XValues.Order = loAscending
    end
    object etiklamb: TLabel
      Bounds = [220 51 3 13]
    end
  end
end
)";
    ChartForm form;
    // The strings must match the object names in the layout text, since they tie an object to its
    // field. Nested objects are bound to fields of the form too, not to their chart.
    form.BuildFromLayoutText(layout, vcl::Published<ChartForm>()
                                         .Field("picgraf", &ChartForm::picgraf)
                                         .Field("Series1", &ChartForm::Series1)
                                         .Field("etiklamb", &ChartForm::etiklamb));
    ASSERT_NE(form.picgraf, nullptr);
    ASSERT_NE(form.Series1, nullptr);
    ASSERT_NE(form.etiklamb, nullptr);
    EXPECT_EQ(form.Series1->ParentChart(), form.picgraf);
    ASSERT_EQ(form.picgraf->SeriesCount(), 1);
    EXPECT_EQ(form.etiklamb->Parent(), form.picgraf);
    // The label has to be a child of the chart in the Qt widget tree as well, or it would not move
    // and paint with the chart.
    EXPECT_EQ(form.etiklamb->Widget()->parentWidget(), form.picgraf->Widget());
    // MarginLeft = 1 acts as a percentage of the width: 1% of 3060 is 30.6, which rounds to 31.
    EXPECT_EQ(form.picgraf->BottomAxis().IStartPos(), 31);
}

}  // namespace
