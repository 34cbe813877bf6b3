#include "export/spreadsheet_export.h"

#include "platform/automation/ole_registry.h"

#include <algorithm>

namespace orvanel {

ole::Variant xlapp, xlbook;

void ExportProfileToSpreadsheet(float* tab, int picwidth)
{
    xlapp = ole::CreateOleObject(QStringLiteral("Excel.Application"));
    xlapp.PropertyPut(QStringLiteral("visible"), {true});
    {
        const ole::Variant workbooks = xlapp.Call(QStringLiteral("Workbooks"));
        xlbook = workbooks.Call(QStringLiteral("Add"));
    }
    xlapp.PropertyPut(QStringLiteral("cells"), {1, 1, "x"});
    xlapp.PropertyPut(QStringLiteral("cells"), {1, 2, "intens.moy."});
    if (picwidth > 0) {
        // tab ends at column kLastProfileColumn: nothing lies beyond to be written.
        const int lastColumn = std::min(picwidth, kLastProfileColumn);
        for (int c = 0; c <= lastColumn; ++c) {
            xlapp.PropertyPut(QStringLiteral("cells"), {c + 2, 1, c});
            xlapp.PropertyPut(QStringLiteral("cells"), {c + 2, 2, &tab[c]});
        }
    }
}

void ReleaseSpreadsheet()
{
    if (!xlbook.IsEmpty())
        xlbook.Clear();
    if (!xlapp.IsEmpty())
        xlapp.Clear();
}

}  // namespace orvanel
