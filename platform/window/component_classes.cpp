/*
 * Keeps one table for the whole program, from class name to factory, so that a component can be
 * made from a name held as text. The registration functions fill it and CreateComponent reads it,
 * so a class must be registered before it is asked for.
 */
#include "platform/window/component_classes.h"

#include "platform/window/extctrls.h"
#include "platform/window/forms.h"
#include "platform/window/open_picture_dialog.h"
#include "platform/window/scroll_box.h"
#include "platform/window/stdctrls.h"

#include <QHash>

namespace vcl {
namespace {

QHash<QString, ComponentFactory>& Classes()
{
    // Built on the first call, so even a registration made during static initialisation finds a
    // constructed table.
    static QHash<QString, ComponentFactory> classes;
    return classes;
}

}  // namespace

void RegisterComponentClass(const QString& className, ComponentFactory factory)
{
    // Registering a name again replaces its earlier factory.
    Classes().insert(className, std::move(factory));
}

std::unique_ptr<TComponent> CreateComponent(const QString& className)
{
    const auto found = Classes().constFind(className);
    return found == Classes().constEnd() ? nullptr : (*found)();
}

void RegisterStandardComponentClasses()
{
    RegisterComponentClass<TButton>(QStringLiteral("TButton"));
    RegisterComponentClass<TBitBtn>(QStringLiteral("TBitBtn"));
    RegisterComponentClass<TCheckBox>(QStringLiteral("TCheckBox"));
    RegisterComponentClass<TLabel>(QStringLiteral("TLabel"));
    RegisterComponentClass<TImage>(QStringLiteral("TImage"));
    RegisterComponentClass<TShape>(QStringLiteral("TShape"));
    RegisterComponentClass<TScrollBox>(QStringLiteral("TScrollBox"));
    RegisterComponentClass<TOpenPictureDialog>(QStringLiteral("TOpenPictureDialog"));
}

}  // namespace vcl
