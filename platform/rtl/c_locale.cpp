#include "platform/rtl/c_locale.h"

#include "platform/rtl/exceptions.h"

#include <QString>

namespace rtl {
namespace {

locale_t MakeCLocale()
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c == static_cast<locale_t>(nullptr))
        throw EOutOfResources(QStringLiteral("Mémoire insuffisante"));
    return c;
}

locale_t CLocale()
{
    // Made once and kept for the life of the process.
    static const locale_t c = MakeCLocale();
    return c;
}

}  // namespace

CNumericLocaleScope::CNumericLocaleScope() : previous_(uselocale(CLocale())) {}

CNumericLocaleScope::~CNumericLocaleScope() { uselocale(previous_); }

}  // namespace rtl
