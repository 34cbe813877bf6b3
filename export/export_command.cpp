// The "XL" button: the profile sent to the spreadsheet.
#include "app/form1.h"
#include "app/opening.h"
#include "export/spreadsheet_export.h"
#include "spectrum/profile.h"

namespace orvanel {

void TForm1::comxlClick(TObject*) { ExportProfileToSpreadsheet(tab, picwidth); }

}  // namespace orvanel
