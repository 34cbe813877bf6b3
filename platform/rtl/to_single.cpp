#include "platform/rtl/to_single.h"

#include "platform/rtl/exceptions.h"

#include <QString>
#include <cmath>

namespace rtl {

float ToSingle(long double x)
{
    // Halfway between FLT_MAX (2^128 - 2^104) and 2^128: from there on, rounding gives infinity
    // (the tie goes to 2^128, FLT_MAX's last bit being odd).
    static const long double overflowFrom = std::ldexp(1.0L, 128) - std::ldexp(1.0L, 103);
    if (std::isfinite(x) && std::fabs(x) >= overflowFrom)
        throw EOverflow(QStringLiteral("Débordement en virgule flottante"));
    return static_cast<float>(x);
}

}  // namespace rtl
