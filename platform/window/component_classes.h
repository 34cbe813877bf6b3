#pragma once
// The classes that a stored layout can name, each with the way to make a new one.

#include "platform/window/controls.h"

#include <functional>
#include <memory>

namespace vcl {

using ComponentFactory = std::function<std::unique_ptr<TComponent>()>;

void RegisterComponentClass(const QString& className, ComponentFactory factory);
// A new component of the class, or nullptr when no such class is registered.
std::unique_ptr<TComponent> CreateComponent(const QString& className);
// The window library's own classes: buttons, check box, labels, images, shapes, scroll box and
// the picture-open dialog.
void RegisterStandardComponentClasses();

template <class T>
void RegisterComponentClass(const QString& className)
{
    RegisterComponentClass(className, [] { return std::make_unique<T>(); });
}

}  // namespace vcl
