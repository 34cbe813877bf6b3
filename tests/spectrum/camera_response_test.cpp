// The camera's response model and the corrected value, without the window.

#include "spectrum/camera_response.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace orvanel;

namespace {

constexpr double kFourDecimals = 0.00005;

TEST(CameraResponse, SampleWavelengthsToFourDecimals)
{
    const struct {
        float lambda;
        double response;
    } rows[] = {
        {399.5f, 0.2209}, {400, 0.2263}, {450, 0.9723}, {460, 1.0563}, {542, 1.0645}, {550, 1.0161}, {551, 1.1249},
        {600, 1.0891},    {625, 1.0406}, {650, 0.7837}, {651, 0.8424}, {700, 0.6490}, {750, 0.5290}, {800, 0.4501},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(CameraResponse(row.lambda), row.response, kFourDecimals) << row.lambda << " nm";
}

TEST(CameraResponse, RangesChosenByTheWavelengthRoundedTiesToEven)
{
    const struct {
        float lambda;
        double response;
    } rows[] = {
        {400.5f, 0.2318},  // counts as 400: terms 1 + 2
        {550.5f, 1.0121},  // counts as 550: terms 1 + 2
        {std::nextafter(550.5f, 600.0f), 1.1240},  // counts as 551: terms 2 + 3
        {650.5f, 0.7766},  // counts as 650: terms 2 + 3
        {std::nextafter(650.5f, 700.0f), 0.8442},  // counts as 651: term 4
        {800.5f, 0.4493},  // counts as 800: term 4
    };
    for (const auto& row : rows)
        EXPECT_NEAR(CameraResponse(row.lambda), row.response, kFourDecimals) << row.lambda << " nm";
}

TEST(CameraResponse, ZeroOutsideTheDomainHoweverFar)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float outside[] = {
        std::nextafter(399.5f, 0.0f), std::nextafter(800.5f, 1000.0f), 0, -0.0f, 801, 5800, -4900, 1e30f, -FLT_MAX, FLT_MAX,
        inf, -inf, std::numeric_limits<float>::quiet_NaN(),
    };
    for (float lambda : outside)
        EXPECT_EQ(CameraResponse(lambda), 0.0f) << lambda << " nm";
    EXPECT_GT(CameraResponse(399.5f), 0.22f);
    EXPECT_GT(CameraResponse(800.5f), 0.44f);
}

TEST(CameraResponse, TermsRoundedToSingleBeforeTheirSum)
{
    // Summing the two terms unrounded would give 0x1.c45b9p-3.
    EXPECT_EQ(CameraResponse(0x1.8f802ap+8f), 0x1.c45b92p-3f);
}

TEST(CameraResponse, FourthTermRoundedOnceAtItsEnd)
{
    // Rounding its exponential part to single first would give 0x1.b0406ap-1.
    EXPECT_EQ(CameraResponse(0x1.45400ap+9f), 0x1.b0406cp-1f);
}

TEST(CameraResponseAt, ColumnsThroughTheCalibrationLaw)
{
    const struct {
        float column;
        double response;
    } rows[] = {
        {1, 0.2318}, {301, 1.0121}, {302, 1.1249}, {501, 0.7766}, {502, 0.8424}, {801, 0.4493}, {802, 0},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(CameraResponseAt(row.column, 0.5f, 400), row.response, kFourDecimals) << "column " << row.column;
}

TEST(CameraResponseAt, WavelengthRoundedOnceFromExtendedPrecision)
{
    // Column 2962 lies at exactly 550.5 nm, which counts as 550. Rounding the product to single
    // before adding the intercept would give 550.50012 nm, which counts as 551 (response 1.1249).
    const float slope = 0x1.622d96p-2f;
    const float intercept = -0x1.d9fcdcp+8f;
    EXPECT_EQ(CameraResponseAt(2962, slope, intercept), CameraResponse(550.5f));
    EXPECT_NEAR(CameraResponseAt(2962, slope, intercept), 1.0121, kFourDecimals);
}

TEST(CameraResponseAt, WavelengthsBeyondSingleRangeAreOutsideTheDomain)
{
    EXPECT_EQ(CameraResponseAt(3000, FLT_MAX, FLT_MAX), 0.0f);
    EXPECT_EQ(CameraResponseAt(3000, -FLT_MAX, 0.5f), 0.0f);
    EXPECT_EQ(CameraResponseAt(1, 1e30f, -1e30f), 0.0f);
    EXPECT_EQ(CameraResponseAt(1, std::numeric_limits<float>::quiet_NaN(), 400), 0.0f);
    // Far from the domain but well within single range.
    EXPECT_EQ(CameraResponseAt(3000, 2, 0), 0.0f);
}

TEST(CorrectedValue, ThresholdHeldInExtendedPrecision)
{
    EXPECT_FALSE(IsCorrectable(0));
    EXPECT_FALSE(IsCorrectable(0.01f));  // the single nearest 0.01 lies below it
    EXPECT_TRUE(IsCorrectable(std::nextafter(0.01f, 1.0f)));
    EXPECT_TRUE(IsCorrectable(CameraResponse(399.5f)));
    EXPECT_FALSE(IsCorrectable(std::numeric_limits<float>::quiet_NaN()));
}

TEST(CorrectedValue, ProfileLessBlackLevelPlusTwentyOverTheResponse)
{
    EXPECT_NEAR(CorrectedValue(37, 37, CameraResponse(550)), 19.683, 0.0005);
    EXPECT_DOUBLE_EQ(CorrectedValue(100, 30, 0.5f), 180.0);
    // Below the black level the value may turn negative; nothing clamps it.
    EXPECT_DOUBLE_EQ(CorrectedValue(0, 40, 0.5f), -40.0);
    // Formed in extended precision from the single inputs (65.792999267578125 is grey 1's level),
    // then rounded to double: the quotient done in double would end in ...01d, in single far off.
    EXPECT_EQ(CorrectedValue(509, 65.792999267578125f, 0.3f), 0x1.82017d53ff01cp+10);
}

}  // namespace
