#pragma once
// The chart's title: its lines, drawn one under the other above the plot area.

#include "platform/chart/chart_strings.h"
#include "platform/window/controls.h"

#include <functional>

namespace tee {

class TChartTitle {
public:
    TChartTitle();
    TChartTitle(const TChartTitle&) = delete;
    TChartTitle& operator=(const TChartTitle&) = delete;

    TChartStrings& Text() { return text_; }
    const TChartStrings& Text() const { return text_; }
    vcl::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(vcl::TAlignment alignment);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // Whether the title takes room: visible with at least one line.
    bool Shown() const { return visible_ && text_.Count() > 0; }

    // Properties under "Title.": Text (a list of lines), Alignment, Visible.
    bool SetLayoutProperty(const QString& name, const vcl::LayoutValue& value);

    std::function<void()> OnChange;

private:
    void Changed();

    TChartStrings text_;
    vcl::TAlignment alignment_ = vcl::taCenter;
    bool visible_ = true;
};

}  // namespace tee
