/*
 * Looks up a layout value's name by exact comparison; callers must list the names in the order of
 * the values they index.
 */
#include "platform/chart/layout_choice.h"

namespace tee {

int LayoutChoice(const vcl::LayoutValue& value, std::initializer_list<const char*> names)
{
    const QString& name = value.AsName();
    int index = 0;
    for (const char* known : names) {
        if (name == QLatin1String(known))
            return index;
        ++index;
    }
    throw rtl::EReadError(QStringLiteral("Valeur de propriété inconnue : %1").arg(name));
}

}  // namespace tee
