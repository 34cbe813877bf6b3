#include "spectrum/camera_response.h"

#include "platform/rtl/round.h"
#include "platform/rtl/to_single.h"

#include <cmath>
#include <cstdint>

namespace orvanel {
namespace {

using Extended = long double;

// A wavelength at least this far from zero lies outside the domain whatever its rounding; below
// it, rounding to single and to a whole number cannot fail.
constexpr Extended kFarOutside = 1.0e4L;

constexpr std::int64_t kFirstBlue = 400, kLastBlue = 550;
constexpr std::int64_t kLastGreen = 650;
constexpr std::int64_t kLastRed = 800;

// The factor over e raised to (centre - lambda)^2 / divisor, rounded to single.
float Bell(Extended factor, float centre, float divisor, float lambda)
{
    const Extended difference = Extended(centre) - lambda;
    const Extended q = difference * difference / divisor;
    return rtl::ToSingle(factor / std::exp(q));
}

float Term1(float lambda) { return Bell(0.95L, 460, 2500, lambda); }
float Term2(float lambda) { return Bell(1.0f, 542, 3000, lambda); }
float Term3(float lambda) { return Bell(0.94L, 625, 3000, lambda); }

float Term4(float lambda)
{
    const Extended difference = Extended(625.0f) - lambda;
    const Extended q = difference * difference / 4000.0f;
    return rtl::ToSingle(0.2L / std::exp(q) + 1.65L - 0.0015L * lambda);
}

float Sum(float a, float b) { return rtl::ToSingle(Extended(a) + b); }

}  // namespace

float CameraResponse(float lambda)
{
    if (!(std::fabs(Extended(lambda)) < kFarOutside))
        return 0;
    const std::int64_t r = rtl::Round(lambda);
    if (r >= kFirstBlue && r <= kLastBlue)
        return Sum(Term1(lambda), Term2(lambda));
    if (r > kLastBlue && r <= kLastGreen)
        return Sum(Term2(lambda), Term3(lambda));
    if (r > kLastGreen && r <= kLastRed)
        return Term4(lambda);
    return 0;
}

float CameraResponseAt(float x, float slope, float intercept)
{
    const Extended lambda = Extended(x) * slope + intercept;
    if (!(std::fabs(lambda) < kFarOutside))
        return 0;
    return CameraResponse(rtl::ToSingle(lambda));
}

bool IsCorrectable(float response) { return response > 0.01L; }

double CorrectedValue(float profile, float blacklevel, float response)
{
    return static_cast<double>((Extended(profile) - blacklevel + 20.0f) / response);
}

}  // namespace orvanel
