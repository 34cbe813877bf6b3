#include "platform/rtl/round.h"

#include "platform/rtl/exceptions.h"

#include <QString>
#include <cmath>

namespace rtl {

std::int64_t Round(long double x)
{
    if (!std::isfinite(x))
        throw EInvalidOp(QStringLiteral("Opération en virgule flottante incorrecte"));
    long double whole = std::trunc(x);
    // Exact: what truncation removes is made of x's own low bits.
    const long double fraction = std::fabs(x - whole);
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0))
        whole += std::copysign(1.0L, x);
    // 2^63 is exact in long double; the int64 range is [-2^63, 2^63).
    const long double limit = std::ldexp(1.0L, 63);
    if (whole < -limit || whole >= limit)
        throw EInvalidOp(QStringLiteral("Opération en virgule flottante incorrecte"));
    return static_cast<std::int64_t>(whole);
}

}  // namespace rtl
