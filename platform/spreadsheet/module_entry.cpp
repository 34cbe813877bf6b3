// The functions that the automation layer looks up in this module (platform/automation/
// server_module.h).

#include "platform/automation/dispatch/dispatch_object.h"
#include "platform/automation/server_module.h"
#include "platform/spreadsheet/calc_application.h"

#define ORVANEL_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

ORVANEL_MODULE_EXPORT int orvanel_server_interface_version() { return ole::kServerInterfaceVersion; }

ORVANEL_MODULE_EXPORT ole::HResult orvanel_server_create(ole::IDispatch** object, ole::ExcepInfo* excep)
{
    // Without a place for the result nothing can be returned, so no application is started.
    if (!object)
        return ole::E_INVALIDARG;
    *object = nullptr;
    try {
        auto* application = new calc::CalcApplication(calc::CalcSession::Start());
        application->AddRef();
        *object = application;
        return ole::S_OK;
    } catch (...) {
        // No exception may leave this extern "C" function, so whatever was raised becomes a result
        // code. The caller's pointer is still null then, as it is set last.
        return ole::ReportCurrentException(excep, QStringLiteral("Excel.Application"));
    }
}
