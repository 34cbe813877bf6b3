#include "app/opening.h"

#include "app/form1.h"

namespace orvanel {

QString picfile;
std::int32_t picwidth;
std::int32_t picheight;

void TForm1::comopenClick(TObject*) {}

void TForm1::convertjpg() {}

}  // namespace orvanel
