#pragma once
// The registry of automation servers, by program identifier, and CreateOleObject.
//
// Contract:
// - Program identifiers are looked up without regard to case, as the platform's registry does.
// - CreateOleObject asks the registered factory for a new object at every call.
// - An identifier that no server registered raises EOleSysError of CO_E_CLASSSTRING. An error of
//   the factory reaches the caller as it was raised (CO_E_APPNOTFOUND for a server whose
//   application is not installed).
// - The registry is filled at start-up by ole::Initialize (ole_initialize.h); the tests register
//   their own servers.

#include "platform/automation/dispatch/variant.h"

#include <QString>
#include <functional>

namespace ole {

// Returns a variant that references the new object.
using ServerFactory = std::function<Variant()>;

// Replaces an earlier registration of the same identifier.
void RegisterServer(const QString& progId, ServerFactory factory);
void UnregisterServer(const QString& progId);

Variant CreateOleObject(const QString& progId);

}  // namespace ole
