// The calibration law's arithmetic, to the bit: extended precision on single-precision
// references, each result rounded once to single.

#include "spectrum/calibration_law.h"

#include "platform/rtl/exceptions.h"
#include "tests/support/decimal_separator.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

using namespace orvanel;

namespace {

// The chart's bottom-axis value at a pixel of the plot area, not zoomed.
double AxisAt(int x) { return (x - 31) * 3000.0 / 2998.0; }

using orvtest::DecimalSeparator;

struct LawCase {
    const char* name;
    float pos1, lambda1, pos2, lambda2;
    float slope, intercept;
};

TEST(CalibrationLaw, WorkedValues)
{
    const float column100 = ReferencePosition(AxisAt(131));
    const float column1000 = ReferencePosition(AxisAt(1031));
    const float column2500 = ReferencePosition(AxisAt(2531));
    ASSERT_EQ(column100, 0x1.90445p+6f);
    ASSERT_EQ(column1000, 0x1.f45564p+9f);
    ASSERT_EQ(column2500, 0x1.38b55ep+11f);
    const LawCase cases[] = {
        {"100 and 300", 100, 500, 300, 600, 0.5f, 450},
        {"the same, given in reverse", 300, 600, 100, 500, 0.5f, 450},
        {"equal wavelengths", column1000, 656.3f, column2500, 656.3f, 0, 656.3f},
        // Evaluated in single precision, both would end one unit lower in the last place.
        {"mercury lines", column100, 435.8f, column2500, 546.1f, 0x1.783d5ap-5f, 0x1.af3444p+8f},
        // lambda1 - slope * pos1 from the rounded slope would give 0x1.4daaa8p+8.
        {"intercept from the references", column1000, 435.8f, column2500, 589.0f, 0x1.a20f2ep-4f, 0x1.4daaaap+8f},
    };
    for (const LawCase& c : cases) {
        EXPECT_FALSE(SamePosition(c.pos1, c.pos2)) << c.name;
        EXPECT_EQ(CalibrationSlope(c.pos1, c.lambda1, c.pos2, c.lambda2), c.slope) << c.name;
        EXPECT_EQ(CalibrationIntercept(c.pos1, c.lambda1, c.pos2, c.lambda2), c.intercept) << c.name;
    }
    EXPECT_EQ(WavelengthAt(200, 0.5f, 450), 550.0f);
}

TEST(CalibrationLaw, PositionsAreTheSameOnlyWhenEqualAsStored)
{
    EXPECT_TRUE(SamePosition(100, 100));
    EXPECT_TRUE(SamePosition(0.0f, -0.0f));
    EXPECT_FALSE(SamePosition(100, std::nextafter(100.0f, 200.0f)));
    EXPECT_FALSE(SamePosition(FLT_MIN, 0));
}

TEST(CalibrationLaw, ResultsBeyondSingleRaiseOverflow)
{
    // 6e38 nm over one column.
    EXPECT_THROW(CalibrationSlope(0, -3e38f, 1, 3e38f), rtl::EOverflow);
    // A steep law whose column 0 lies far beyond the references: the slope fits, the intercept not.
    EXPECT_EQ(CalibrationSlope(2000, 3e38f, 3000, 1e38f), -2e35f);
    EXPECT_THROW(CalibrationIntercept(2000, 3e38f, 3000, 1e38f), rtl::EOverflow);
    EXPECT_THROW(WavelengthAt(3, 3e38f, 0), rtl::EOverflow);
    try {
        WavelengthAt(-2, FLT_MAX, 0);
        ADD_FAILURE() << "no overflow";
    } catch (const rtl::EOverflow& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Débordement en virgule flottante"));
    }
}

TEST(CalibrationLaw, ReadOutRoundsTheExactSumOnce)
{
    // 1 + 2^-24 + 2^-54 lies above the midpoint between 1 and the next single; a double would
    // first round it onto the midpoint, then to the even 1.
    EXPECT_EQ(WavelengthAt(0x1p-24 + 0x1p-54, 1, 1), 0x1.000002p+0f);
    // Left of the plot area the law is extrapolated.
    EXPECT_EQ(WavelengthAt(AxisAt(-100), 0.5f, 450), 0x1.8074dp+8f);  // 384.4563
}

TEST(ReferencePosition, RoundsTheAxisValueToSingle)
{
    EXPECT_EQ(ReferencePosition(AxisAt(31)), 0.0f);
    EXPECT_EQ(ReferencePosition(AxisAt(0)), -0x1.f054b6p+4f);
    EXPECT_EQ(ReferencePosition(1 + 0x1p-24), 1.0f);  // a tie goes to the even single
    EXPECT_THROW(ReferencePosition(1e39), rtl::EOverflow);
}

struct TextCase {
    char separator;
    const char* text;
    float expected;
};

TEST(ReferenceWavelength, ReadsTheTextInTheLocalesFormAndRoundsToSingle)
{
    const TextCase cases[] = {
        {'.', "500", 500},
        {'.', "656.3", 656.3f},
        {'.', "  -4.5e+2 ", -450},
        {'.', "3.4028235e38", FLT_MAX},
        {',', "5,5", 5.5f},
        {',', " 5,5E2 ", 550},
    };
    for (const TextCase& c : cases) {
        DecimalSeparator separator(QLatin1Char(c.separator));
        EXPECT_EQ(ReferenceWavelength(QString::fromUtf8(c.text)), c.expected) << c.text;
    }
}

TEST(ReferenceWavelength, RefusesOtherTextsWithTheConversionMessage)
{
    const TextCase cases[] = {{'.', "", 0}, {'.', "abc", 0}, {',', "5.5", 0}, {'.', "5,5", 0}, {'.', "\t5", 0}};
    for (const TextCase& c : cases) {
        DecimalSeparator separator(QLatin1Char(c.separator));
        const QString text = QString::fromUtf8(c.text);
        try {
            ReferenceWavelength(text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const rtl::EConvertError& error) {
            EXPECT_EQ(error.Message(), "'" + text + "' n'est pas une valeur en virgule flottante correcte");
        }
    }
}

TEST(ReferenceWavelength, RefusesAWavelengthBeyondSingle)
{
    for (const char* text : {"3.5e38", "-1e39", "1e4000"}) {
        try {
            ReferenceWavelength(QString::fromUtf8(text));
            ADD_FAILURE() << "accepted: " << text;
        } catch (const rtl::EOverflow& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Débordement en virgule flottante")) << text;
        }
    }
}

struct CaptionCase {
    float value;
    const char* point;
    const char* comma;
};

TEST(WavelengthCaption, OneDecimalRoundedAwayFromZeroWithoutASignForZero)
{
    const CaptionCase cases[] = {
        {0, "Lambda: 0.0", "Lambda: 0,0"},
        {0.25f, "Lambda: 0.3", "Lambda: 0,3"},
        {-0.25f, "Lambda: -0.3", "Lambda: -0,3"},
        {-0.04f, "Lambda: 0.0", "Lambda: 0,0"},
        {-0.05f, "Lambda: -0.1", "Lambda: -0,1"},
        {550, "Lambda: 550.0", "Lambda: 550,0"},
        {12345.67f, "Lambda: 12345.7", "Lambda: 12345,7"},
    };
    for (const CaptionCase& c : cases) {
        {
            DecimalSeparator separator(QLatin1Char('.'));
            EXPECT_EQ(WavelengthCaption(c.value), QString::fromUtf8(c.point));
        }
        DecimalSeparator separator(QLatin1Char(','));
        EXPECT_EQ(WavelengthCaption(c.value), QString::fromUtf8(c.comma));
    }
}

}  // namespace
