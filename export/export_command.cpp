#include "app/form1.h"

namespace orvanel {

void TForm1::comxlClick(TObject*) {}

}  // namespace orvanel
