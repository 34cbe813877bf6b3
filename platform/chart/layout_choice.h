#pragma once
// Reading a layout value that names one of a fixed set of choices (pmNone, taCenter, ...).

#include "platform/window/layout_value.h"

#include <initializer_list>

namespace tee {

// The position of the value's name among names; raises rtl::EReadError for any other value.
int LayoutChoice(const vcl::LayoutValue& value, std::initializer_list<const char*> names);

}  // namespace tee
