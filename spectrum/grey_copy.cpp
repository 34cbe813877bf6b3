#include "app/form1.h"

namespace orvanel {

std::unique_ptr<vcl::TBitmap> TForm1::BmpEffetGris(vcl::TBitmap& source) { return std::make_unique<vcl::TBitmap>(source); }

}  // namespace orvanel
