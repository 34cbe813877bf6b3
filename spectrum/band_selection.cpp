#include "spectrum/band_selection.h"

#include "app/form1.h"

namespace orvanel {

std::int32_t x1;
std::int32_t y1;
float blacklevel;

void TForm1::onpicdown(TObject*, TMouseButton, TShiftState, int, int) {}

void TForm1::picMouseMove(TObject*, TShiftState, int, int) {}

void TForm1::onpicup(TObject*, TMouseButton, TShiftState, int, int) { prescan(); }

}  // namespace orvanel
