#pragma once
// The export of the intensity profile to a spreadsheet ("Excel.Application", LibreOffice Calc
// here): the command "XL".

#include "platform/automation/dispatch/variant.h"
#include "spectrum/profile.h"

namespace orvanel {

// The spreadsheet application and the workbook of the latest export; held for the whole run.
extern ole::Variant xlapp, xlbook;

// A new spreadsheet application at every call (the one held before is released once the new
// one exists), made visible, with a new workbook whose sheet in view gets the headers "x" and
// "intens.moy." in row 1, then, when picwidth > 0, one row per column c from 0 up to and
// including picwidth: c and tab[c] (passed by reference), in rows c + 2. Columns beyond
// kLastProfileColumn have no profile entry: a wider picture gets the rows of columns
// 0..kLastProfileColumn only. The first error ends the export (raised to the caller); what was
// written stays, and xlapp and xlbook keep what they had been given by then.
void ExportProfileToSpreadsheet(float* tab, int picwidth);

// The program's exit step: releases xlbook, then xlapp, each only when it holds a reference.
// The spreadsheet is never asked to quit while it shows a document; released, an office that has
// no document left open ends (the server's rule, platform/spreadsheet/calc_session.h).
void ReleaseSpreadsheet();

}  // namespace orvanel
