/*
 * Keeps a list of text lines and calls OnChange once new content is in place. Clearing a list that
 * is already empty stays silent.
 */
#include "platform/chart/chart_strings.h"

#include "platform/rtl/exceptions.h"

namespace tee {

void TChartStrings::Clear()
{
    if (lines_.isEmpty())
        return;
    lines_.clear();
    Changed();
}

int TChartStrings::Add(const QString& line)
{
    lines_.append(line);
    Changed();
    return Count() - 1;
}

// Replaces all lines with a single notification, even when they equal the old ones.
void TChartStrings::Assign(const QStringList& lines)
{
    lines_ = lines;
    Changed();
}

const QString& TChartStrings::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw rtl::EInvalidOperation(QStringLiteral("Indice de liste hors limites (%1)").arg(index));
    return lines_[index];
}

void TChartStrings::Changed()
{
    if (OnChange)
        OnChange();
}

}  // namespace tee
