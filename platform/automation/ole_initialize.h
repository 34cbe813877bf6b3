#pragma once
// The start-up and shut-down of the automation layer for the program's (GUI) thread, as the
// platform's initialisation: Initialize registers the servers this machine has ("Excel.Application":
// the spreadsheet module, loaded only when its first object is created) and removes the profile
// folders that the offices of earlier runs left once they ended. It returns S_OK, or
// S_FALSE when the layer was already initialised; each call is matched by one Uninitialize,
// the last of which removes those registrations (objects already created stay valid).

#include "platform/automation/dispatch/hresult.h"

namespace ole {

HResult Initialize();
void Uninitialize();

}  // namespace ole
