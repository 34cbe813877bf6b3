#include "spectrum/band_selection.h"

#include "app/form1.h"
#include "spectrum/pixel_readout.h"

namespace orvanel {

std::int32_t x1;
std::int32_t y1;
float blacklevel;

// The handlers decide by the buttons held (Shift), never by the one pressed: a press made while
// another button is down acts for both.

void TForm1::onpicdown(TObject*, TMouseButton, TShiftState Shift, int X, int Y)
{
    if (Shift.Contains(vcl::ssLeft)) {
        x1 = X;
        y1 = Y;
    }
    if (Shift.Contains(vcl::ssRight)) {
        // Before any picture the first read gives the strip its blank white bitmap; a strip that
        // holds no bitmap raises here, and the band's start set above stays.
        const std::int32_t pixel = pic->Canvas().Pixels(X, Y);
        blacklevel = BlackLevelOf(pixel);
        etiknoirefix->SetCaption(BlackLevelCaption(blacklevel));
    }
}

void TForm1::picMouseMove(TObject*, TShiftState Shift, int X, int Y)
{
    if (Shift.Contains(vcl::ssLeft)) {
        // Zero and negative sizes are stored as they are, for the binning to read back; such a
        // rectangle draws nothing and takes no mouse until the drag gives it an area again.
        select->SetLeft(pic->Left() + x1);
        select->SetTop(pic->Top() + y1);
        select->SetWidth(X - x1);
        select->SetHeight(Y - y1);
    }
    const std::int32_t pixel = pic->Canvas().Pixels(X, Y);
    etiknoire->SetCaption(PixelReadoutCaption(pixel));
}

void TForm1::onpicup(TObject*, TMouseButton, TShiftState, int, int) { prescan(); }

}  // namespace orvanel
