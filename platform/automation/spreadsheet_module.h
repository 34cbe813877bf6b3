#pragma once
// The module that serves "Excel.Application" (LibreOffice Calc through UNO, built from
// platform/spreadsheet). It is loaded when the first application object is created, never at
// start-up, so that the program starts and reports, with the message of CO_E_APPNOTFOUND, what to
// install when LibreOffice is not installed. It is never unloaded (its UNO threads outlive the objects).
//
// Where it is: in the running program's folder, under SpreadsheetModuleFileName(). The
// environment variable ORVANEL_SPREADSHEET_MODULE, when set, names the file instead (the tests
// and benchmarks run from sub-folders of the build folder).

#include "platform/automation/dispatch/variant.h"

#include <QString>

namespace ole {

QString SpreadsheetModuleFileName();
QString SpreadsheetModulePath();

// A new application object of the module; raises as CreateOleObject does.
Variant CreateSpreadsheetApplication();

}  // namespace ole
