/*
 * Gives typed access to a parsed property value. Each accessor checks the kind first and throws
 * rtl::EReadError on a mismatch, without converting between kinds. Texts and names share one
 * string, so the kind alone tells "true" in quotes from the name true.
 */
#include "platform/window/layout_value.h"

#include <limits>

namespace vcl {

void LayoutValue::WrongKind(const char* wanted) const
{
    throw rtl::EReadError(QStringLiteral("Valeur de propriété incorrecte : %1 attendu").arg(QLatin1String(wanted)));
}

int LayoutValue::AsInt() const
{
    // The parser keeps 64-bit numbers, so 3000000000 is a valid Integer value but is refused here
    // instead of being cut.
    if (kind_ != Kind::Integer || integer_ < std::numeric_limits<int>::min() || integer_ > std::numeric_limits<int>::max())
        WrongKind("un nombre entier");
    return int(integer_);
}

const QString& LayoutValue::AsText() const
{
    if (kind_ != Kind::Text)
        WrongKind("un texte");
    return text_;
}

const QString& LayoutValue::AsName() const
{
    if (kind_ != Kind::Name)
        WrongKind("un nom");
    return text_;
}

bool LayoutValue::AsBool() const
{
    // The comparison is case-sensitive: True is refused.
    if (kind_ == Kind::Name && text_ == QLatin1String("true"))
        return true;
    if (kind_ == Kind::Name && text_ == QLatin1String("false"))
        return false;
    WrongKind("true ou false");
}

const std::vector<LayoutValue>& LayoutValue::AsList() const
{
    if (kind_ != Kind::List)
        WrongKind("une liste");
    return items_;
}

QStringList LayoutValue::AsTextList() const
{
    QStringList lines;
    for (const LayoutValue& item : AsList())
        lines << item.AsText();
    return lines;
}

}  // namespace vcl
