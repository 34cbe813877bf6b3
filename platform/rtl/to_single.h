#pragma once
// ToSingle: a number stored in single precision, as the platform stores it.
//
// Contract: rounds to the nearest float, a tie going to the even one. A finite number that
// rounds to an infinity (a magnitude of 2^128 - 2^103 or more) raises rtl::EOverflow
// "Débordement en virgule flottante"; one that rounds to FLT_MAX is kept. Infinities and NaN
// pass through.

namespace rtl {

float ToSingle(long double x);

}  // namespace rtl
