/*
 * Checks rounding of long double values to 64-bit integers: ties go to the even neighbour,
 * whatever the processor's rounding mode, and values without a 64-bit result raise an error.
 */
#include "platform/rtl/round.h"

#include "platform/rtl/exceptions.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct Case {
    long double value;
    std::int64_t expected;
};

// 2.5 gives 2 and 3.5 gives 4. The values 2^-64 and 2^-65 away from 0.5 are its direct neighbours
// in a long double with 64 bits of precision, so they catch a detour through double.
const Case kCases[] = {
    {0.0L, 0},
    {0.5L, 0},
    {1.5L, 2},
    {2.5L, 2},
    {3.5L, 4},
    {-0.5L, 0},
    {-2.5L, -2},
    {-3.5L, -4},
    {2.4999L, 2},
    {-2.5001L, -3},
    {0.5L + 0x1p-64L, 1},
    {-0.5L - 0x1p-64L, -1},
    {-(0.5L - 0x1p-65L), 0},
    {0x1p62L + 0.5L, std::int64_t{1} << 62},
    {0x1p62L + 1.5L, (std::int64_t{1} << 62) + 2},
    {0x1p63L - 1.0L, std::numeric_limits<std::int64_t>::max()},
    {-0x1p63L, std::numeric_limits<std::int64_t>::min()},
    {-0x1p63L + 0.5L, std::numeric_limits<std::int64_t>::min()},  // a tie; -2^63 is the even one
};

TEST(Round, GoesToTheNearestAndTiesToEven)
{
    for (const Case& c : kCases)
        EXPECT_EQ(rtl::Round(c.value), c.expected) << static_cast<double>(c.value);
}

TEST(Round, DoesNotFollowTheRoundingMode)
{
    // The mode belongs to the thread and would affect later tests, so it is restored at the end.
    const int saved = std::fegetround();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const Case& c : kCases)
            EXPECT_EQ(rtl::Round(c.value), c.expected) << static_cast<double>(c.value) << " mode " << mode;
    }
    std::fesetround(saved);
}

TEST(Round, RefusesWhatIsNoInt64)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    // 2^63 - 0.5 lies halfway between the largest 64-bit integer, which is odd, and 2^63, which is
    // even. It therefore rounds up and out of range.
    for (const long double value : {0x1p63L, 0x1p63L - 0.5L, -0x1p63L - 1.0L, 1e30L, inf, -inf,
                                    std::numeric_limits<long double>::quiet_NaN()}) {
        try {
            rtl::Round(value);
            ADD_FAILURE() << "accepted " << static_cast<double>(value);
        } catch (const rtl::EInvalidOp& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Opération en virgule flottante incorrecte"));
        }
    }
}

}  // namespace
