/*
 * Holds the title's lines, alignment and visibility, and reports changes through OnChange. Layout
 * properties go through the same setters as code does, so loading them notifies too.
 */
#include "platform/chart/chart_title.h"

#include "platform/chart/layout_choice.h"
#include "platform/window/layout_value.h"

namespace tee {

TChartTitle::TChartTitle()
{
    // Captures this, so a copied title would carry a callback to the first one; copying is
    // therefore deleted.
    text_.OnChange = [this] { Changed(); };
}

void TChartTitle::SetAlignment(vcl::TAlignment alignment)
{
    alignment_ = alignment;
    Changed();
}

void TChartTitle::SetVisible(bool visible)
{
    visible_ = visible;
    Changed();
}

bool TChartTitle::SetLayoutProperty(const QString& name, const vcl::LayoutValue& value)
{
    if (name == QLatin1String("Text")) {
        text_.Assign(value.AsTextList());
    } else if (name == QLatin1String("Alignment")) {
        // Must keep the order of the names below, whose position is the index.
        static const vcl::TAlignment alignments[] = {vcl::taLeftJustify, vcl::taRightJustify, vcl::taCenter};
        SetAlignment(alignments[LayoutChoice(value, {"taLeftJustify", "taRightJustify", "taCenter"})]);
    } else if (name == QLatin1String("Visible")) {
        SetVisible(value.AsBool());
    } else {
        return false;
    }
    return true;
}

void TChartTitle::Changed()
{
    if (OnChange)
        OnChange();
}

}  // namespace tee
