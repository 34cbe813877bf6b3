#include "spectrum/profile.h"

#include "app/form1.h"
#include "app/opening.h"
#include "spectrum/band_selection.h"
#include "spectrum/binning.h"

#include <algorithm>
#include <limits>

namespace orvanel {

float tab[kProfileEntries];

namespace {

// x1 + the rectangle's width as a 32-bit sum that cannot overflow into undefined behaviour.
std::int32_t BandEnd(std::int32_t start, std::int32_t size)
{
    const std::int64_t end = std::int64_t(start) + size;
    return std::int32_t(std::clamp<std::int64_t>(end, std::numeric_limits<std::int32_t>::min(),
                                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void TForm1::vidtab() { std::fill(std::begin(tab), std::end(tab), 0.0f); }

void TForm1::scan(int startColumn, int endColumn, int startRow, int endRow)
{
    const Band band{startColumn, endColumn, startRow, endRow};
    if (!BandHasWork(band))
        return;
    if (!BandHasRows(band)) {
        BinBandWithoutRows(band, tab);
        return;
    }
    // The strip's canvas: a blank white bitmap at the first read before any picture, an error
    // while the strip holds a picture that is not a bitmap.
    vcl::TCanvas& canvas = pic->Canvas();
    BinBand(band, canvas.Bitmap(), tab);
}

void TForm1::plotprofile()
{
    Series1->Clear();
    for (int i = 1; i <= kLastProfileColumn; ++i)
        Series1->AddXY(i, tab[i], QString(), tee::clTeeColor);
}

void TForm1::prescan()
{
    if (binning->Checked() && picwidth != 0 && picheight != 0)
        scan(0, picwidth, 0, picheight);
    else
        scan(x1, BandEnd(x1, select->Width()), y1, BandEnd(y1, select->Height()));
    plotprofile();
}

}  // namespace orvanel
