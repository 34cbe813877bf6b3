#include "platform/automation/ole_initialize.h"

#include "platform/automation/ole_registry.h"
#include "platform/automation/spreadsheet_module.h"
#include "platform/spreadsheet/office_profiles.h"

#include <mutex>

namespace ole {
namespace {

const QString kSpreadsheetProgId = QStringLiteral("Excel.Application");

std::mutex initMutex;
int initCount = 0;

}  // namespace

HResult Initialize()
{
    const std::lock_guard<std::mutex> lock(initMutex);
    if (initCount++ > 0)
        return S_FALSE;
    RegisterServer(kSpreadsheetProgId, [] { return CreateSpreadsheetApplication(); });
    // What the offices of earlier runs left behind once they ended.
    calc::RemoveLeftProfileFolders();
    return S_OK;
}

void Uninitialize()
{
    const std::lock_guard<std::mutex> lock(initMutex);
    // A call at zero is ignored, so the count cannot go negative.
    if (initCount == 0 || --initCount > 0)
        return;
    UnregisterServer(kSpreadsheetProgId);
}

}  // namespace ole
