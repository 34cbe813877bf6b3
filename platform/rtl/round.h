#pragma once
// Round: the platform's rounding of a number to a whole one.
//
// Contract: the nearest whole number, an exact half going to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2), whatever the floating-point rounding mode. A result outside the
// int64 range, an infinity or NaN raises rtl::EInvalidOp "Opération en virgule flottante
// incorrecte".

#include <cstdint>

namespace rtl {

std::int64_t Round(long double x);

}  // namespace rtl
