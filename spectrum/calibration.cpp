#include "spectrum/calibration.h"

#include "app/form1.h"

namespace orvanel {

bool firstline;
bool nocalib;
float pos1, lambda1, pos2, lambda2;
float slope;
float intercept;

void TForm1::ongrafdown(TObject*, TMouseButton, TShiftState, int, int) {}

void TForm1::onpicgrafmove(TObject*, TShiftState, int, int) {}

void TForm1::etalon() {}

}  // namespace orvanel
