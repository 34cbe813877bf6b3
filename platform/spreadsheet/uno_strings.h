#pragma once
// Text between Qt and UNO: both are UTF-16, so nothing is converted but the type.

#include <QString>
#include <rtl/ustring.hxx>

namespace calc {

inline rtl::OUString ToOUString(const QString& text)
{
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), static_cast<sal_Int32>(text.size()));
}

inline QString ToQString(const rtl::OUString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

}  // namespace calc
