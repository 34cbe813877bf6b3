/*
 * Checks the narrowing of an extended-precision number to a float. Results round to nearest with
 * ties to even, infinities and NaN pass through, and a finite value that would round beyond the
 * float range raises EOverflow. The accepted and refused finite inputs meet at one shared
 * constant.
 */
#include "platform/rtl/to_single.h"

#include "platform/rtl/exceptions.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

// FLT_MAX is 2^128 - 2^104 and its last bit is odd, so a tie here goes up to 2^128, which no float
// holds: the halfway point itself already overflows.
const long double kOverflowFrom = 0x1p128L - 0x1p103L;  // halfway between FLT_MAX and 2^128

TEST(ToSingle, RoundsToNearestTiesToEven)
{
    EXPECT_EQ(rtl::ToSingle(1.0L), 1.0f);
    EXPECT_EQ(rtl::ToSingle(1.0L + 0x1p-24L), 1.0f);                 // tie, 1 is even
    EXPECT_EQ(rtl::ToSingle(1.0L + 3 * 0x1p-24L), 1.0f + 0x1p-22f);  // tie, the upper one is even
    // Rounding to double first would drop the 2^-60, leave an exact tie and give 1.0f.
    EXPECT_EQ(rtl::ToSingle(1.0L + 0x1p-24L + 0x1p-60L), 1.0f + 0x1p-23f);
    EXPECT_EQ(rtl::ToSingle(-65.792999267578125L), -65.792999267578125f);
    EXPECT_EQ(rtl::ToSingle(0.1L), 0.1f);
    EXPECT_EQ(rtl::ToSingle(1e-50L), 0.0f);
    EXPECT_EQ(rtl::ToSingle(FLT_MAX), FLT_MAX);
    EXPECT_EQ(rtl::ToSingle(std::nextafter(kOverflowFrom, 0.0L)), FLT_MAX);
    EXPECT_EQ(rtl::ToSingle(-std::nextafter(kOverflowFrom, 0.0L)), -FLT_MAX);
}

TEST(ToSingle, RefusesAFiniteNumberThatRoundsToInfinity)
{
    for (const long double value : {kOverflowFrom, -kOverflowFrom, 0x1p128L, 1e39L, -1e300L,
                                    std::numeric_limits<long double>::max()}) {
        try {
            rtl::ToSingle(value);
            ADD_FAILURE() << "accepted " << static_cast<double>(value);
        } catch (const rtl::EOverflow& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Débordement en virgule flottante"));
        }
    }
}

TEST(ToSingle, PassesInfinitiesAndNaN)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(rtl::ToSingle(inf), std::numeric_limits<float>::infinity());
    EXPECT_EQ(rtl::ToSingle(-inf), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(rtl::ToSingle(std::numeric_limits<long double>::quiet_NaN())));
}

}  // namespace
