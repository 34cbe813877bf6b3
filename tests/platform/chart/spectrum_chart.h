/*
 * Builds the chart that the chart tests share, with one line series attached and no points. The
 * settings pass through SetLayoutProperty, so constructing the fixture also exercises the property
 * names that a form layout uses. Set and Name keep those calls short and make a refused name fail
 * the test. Tests that need data add their own points or call AddProfile afterwards.
 */
#pragma once
// The chart as the program's window lays it out: 3060 x 322 at (-11, -2), bottom axis fixed at
// 0..3000, left axis automatic, set through the layout's property names.

#include "platform/chart/chart.h"
#include "platform/chart/line_series.h"
#include "platform/window/layout_value.h"

#include <gtest/gtest.h>
#include <memory>

namespace chart_test {

using vcl::LayoutValue;

// ASSERT_TRUE returns from Set alone, so the caller carries on with the next property after a
// failure. A wrong value for a known name raises instead.
inline void Set(vcl::TComponent& component, const char* name, const LayoutValue& value)
{
    ASSERT_TRUE(component.SetLayoutProperty(QString::fromLatin1(name), value)) << name;
}

// Makes an identifier value, as for enumeration members, colours and true or false. Quoted strings
// use LayoutValue::Text instead.
inline LayoutValue Name(const char* name) { return LayoutValue::Name(QString::fromLatin1(name)); }

// The series is declared last and so is destroyed first, while its chart still exists. Tests may
// reset either pointer earlier.
struct SpectrumChart {
    std::unique_ptr<tee::TChart> chart = std::make_unique<tee::TChart>();
    std::unique_ptr<tee::TLineSeries> series = std::make_unique<tee::TLineSeries>();

    explicit SpectrumChart(bool withTitle = true)
    {
        tee::TChart& c = *chart;
        Set(c, "Bounds", LayoutValue::List({LayoutValue::Integer(-11), LayoutValue::Integer(-2),
                                            LayoutValue::Integer(3060), LayoutValue::Integer(322)}));
        Set(c, "AllowPanning", Name("pmNone"));
        Set(c, "MarginLeft", LayoutValue::Integer(1));
        Set(c, "MarginRight", LayoutValue::Integer(1));
        if (withTitle)
            Set(c, "Title.Text", LayoutValue::List({LayoutValue::Text(QStringLiteral("Spectre"))}));
        Set(c, "Title.Alignment", Name("taLeftJustify"));
        Set(c, "BottomAxis.Automatic", Name("false"));
        Set(c, "BottomAxis.AutomaticMinimum", Name("false"));
        Set(c, "BottomAxis.AutomaticMaximum", Name("false"));
        // The minimum is left at the axis's default, 0.
        Set(c, "BottomAxis.Maximum", LayoutValue::Integer(3000));
        Set(c, "BottomAxis.Visible", Name("false"));
        Set(c, "LeftAxis.Visible", Name("false"));
        Set(c, "Legend.Visible", Name("false"));
        Set(c, "View3D", Name("false"));
        Set(c, "BevelOuter", Name("bvNone"));
        Set(c, "Gradient.Visible", Name("true"));
        Set(c, "Gradient.EndColor", Name("clWhite"));
        Set(c, "BackWall.Brush.Style", Name("bsClear"));
        Set(c, "Cursor", Name("crCross"));

        // Links the series to the chart, while the unique_ptr keeps ownership. EXPECT is used
        // because a fatal assertion cannot return from a constructor.
        EXPECT_TRUE(c.AdoptComponent(series.get()));
        Set(*series, "SeriesColor", Name("clRed"));
        Set(*series, "Pointer.Visible", Name("false"));
        Set(*series, "Marks.Visible", Name("false"));
        Set(*series, "XValues.Order", Name("loAscending"));
        Set(*series, "YValues.Order", Name("loNone"));
    }

    // The profile's shape: y = x mod 100 for x = 1..3000, so the left axis spans 0..99.
    void AddProfile()
    {
        for (int x = 1; x <= 3000; ++x)
            series->AddXY(x, x % 100, QString(), tee::clTeeColor);
    }
};

}  // namespace chart_test
