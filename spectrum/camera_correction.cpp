#include "app/form1.h"

namespace orvanel {

float TForm1::corrlambda(float) { return 0; }

void TForm1::Button1Click(TObject*) {}

}  // namespace orvanel
