#pragma once
// The messages of the result codes that the automation layer and its servers raise themselves,
// in French, as the platform's message table gives them for its codes. A code that is not in
// the table has no message (an error then reads "Erreur OLE %.8x").

#include "platform/automation/dispatch/hresult.h"

#include <QString>

namespace ole {

// The message for code; empty when the table has none.
QString SystemMessage(HResult code);

}  // namespace ole
