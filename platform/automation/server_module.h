#pragma once
// What a loaded server module exports (C linkage, so that the loader finds the functions by
// name): its interface version, which must equal kServerInterfaceVersion, and the creation of
// its application object. Creation returns S_OK with *object holding one reference for the
// caller; CO_E_APPNOTFOUND when the application it drives is not installed; DISP_E_EXCEPTION
// with excep filled in for an error it can describe; another failure code otherwise.

#include "platform/automation/dispatch/dispatch.h"

namespace ole {

constexpr int kServerInterfaceVersion = 1;
constexpr const char* kServerVersionSymbol = "orvanel_server_interface_version";
constexpr const char* kServerCreateSymbol = "orvanel_server_create";

using ServerVersionFunction = int (*)();
using ServerCreateFunction = HResult (*)(IDispatch** object, ExcepInfo* excep);

}  // namespace ole
