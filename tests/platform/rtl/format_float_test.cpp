/*
 * Checks FormatFloat against a table of worked values, once with a point and once with a comma as
 * separator, then its special values, its refusals and its independence from the C library's
 * locale. The separator lives in the process-wide FormatSettings and keeps its last value from
 * test to test. Tests whose result depends on it therefore set it first.
 */
#include "platform/rtl/format_float.h"

#include "comma_locale.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct Case {
    const char* pattern;
    long double value;
    const char* expected;  // with '.' as the separator
};

// A '0' forces a digit and a '#' writes one only if needed: 1.5 under 0.0#0# gives 1.500, because
// the last '0' is in the third decimal. Ties go away from zero, so 0.25 gives 0.3 and -0.25 gives
// -0.3. A value that rounds to zero loses its sign, as -0.04 does. The values just beside a tie
// need a long double with 64 bits of precision; as a double they would be the tie itself.
const Case kCases[] = {
    // The patterns the system uses, on the values it gives them.
    {"##", 0.0L, ""},
    {"##", 65.792999267578125L, "66"},
    {"##", 8421.50390625L, "8422"},
    {"##", 16777.21484375L, "16777"},
    {"##", -0.001000000047497451305389404296875L, ""},
    {"##", 0.5L, "1"},
    {"##", -0.5L, "-1"},
    {"##", 2.5L, "3"},
    {"##", 0.5L - 0x1p-65L, ""},  // the long double just below 0.5
    {"##", 99.5L, "100"},
    {"##", 1180591620717411303424.0L, "1180591620717411303424"},  // 2^70, beyond 64-bit integers
    {"##0.0#", 0.0L, "0.0"},
    {"##0.0#", 66.0L, "66.0"},
    {"##0.0#", 16777.0L, "16777.0"},
    {"##0.0#", 12.0L, "12.0"},
    {"##0.0#", 1.25L, "1.25"},
    {"##0.0#", 1.20L, "1.2"},
    {"##0.0#", 1.125L, "1.13"},
    {"##0.0#", -1.125L, "-1.13"},
    {"##0.0#", 9.999L, "10.0"},
    {"##0.0#", -0.004L, "0.0"},
    {"#0.0", 0.0L, "0.0"},
    {"#0.0", 550.0L, "550.0"},
    {"#0.0", 0.25L, "0.3"},
    {"#0.0", -0.25L, "-0.3"},
    {"#0.0", -0.04L, "0.0"},
    {"#0.0", -0.05L, "-0.1"},
    {"#0.0", -0.0L, "0.0"},
    {"#0.0", 9.96L, "10.0"},
    // Just below a tie: the digits far past the rounded place decide.
    {"#0.0", 0.25L - 0x1p-66L, "0.2"},
    {"#0.0", -(0.25L - 0x1p-66L), "-0.2"},
    {"#0.0", 0.25L + 0x1p-66L, "0.3"},
    // The rest of the grammar.
    {"0", 0.4L, "0"},
    {"000", 7.0L, "007"},
    {"#0#", 5.0L, "05"},
    {"#.##", 0.5L, ".5"},
    {"#.##", 0.0L, ""},
    {"0.", 1.5L, "2"},
    {".00", 0.125L, ".13"},
    {"0.0#0#", 1.5L, "1.500"},
};

class FormatFloatTest : public ::testing::TestWithParam<QChar> {};

TEST_P(FormatFloatTest, WritesTheWorkedValues)
{
    rtl::FormatSettings().DecimalSeparator = GetParam();
    for (const Case& c : kCases) {
        // The table is written with points, so the expected text is converted to the separator
        // under test.
        const QString expected = QString::fromLatin1(c.expected).replace(QLatin1Char('.'), GetParam());
        EXPECT_EQ(rtl::FormatFloat(QString::fromLatin1(c.pattern), c.value), expected)
            << c.pattern << " of " << static_cast<double>(c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, FormatFloatTest, ::testing::Values(QChar(u'.'), QChar(u',')),
                         [](const ::testing::TestParamInfo<QChar>& info) {
                             return info.param == QLatin1Char('.') ? "Point" : "Comma";
                         });

// The text ignores the pattern's digits, and just the negative infinity has a sign.
TEST(FormatFloat, WritesInfinitiesAndNaNAsThePlatform)
{
    const long double inf = std::numeric_limits<long double>::infinity();
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("##"), inf), QStringLiteral("INF"));
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("#0.0"), -inf), QStringLiteral("-INF"));
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("##0.0#"), std::numeric_limits<long double>::quiet_NaN()),
              QStringLiteral("NAN"));
}

TEST(FormatFloat, WritesTheLargestLongDoubleInFull)
{
    const QString text = rtl::FormatFloat(QStringLiteral("##"), std::numeric_limits<long double>::max());
    // The largest value is about 1.19 × 10^4932, which takes 4933 digits before the point. No
    // exponent or cut-off is allowed.
    EXPECT_EQ(text.size(), 4933);
    EXPECT_TRUE(text.startsWith(QStringLiteral("118973149535723176")));
}

TEST(FormatFloat, RefusesAnotherPattern)
{
    // These include patterns without a digit place, with two points, and with grouping, exponent,
    // percent or section signs. A leading blank is refused too.
    for (const char* pattern : {"", ".", "#.#.#", "#,##0.0", "0.0E+00", "0%", "x", "##;-##", " ##"}) {
        try {
            rtl::FormatFloat(QString::fromLatin1(pattern), 1.0L);
            // ADD_FAILURE does not return, so the remaining patterns are still tried.
            ADD_FAILURE() << "accepted '" << pattern << "'";
        } catch (const rtl::EConvertError& error) {
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(pattern))) << error.what();
        }
    }
    // The pattern is checked even when the value needs no digits.
    EXPECT_THROW(rtl::FormatFloat(QStringLiteral("#x"), std::numeric_limits<long double>::quiet_NaN()),
                 rtl::EConvertError);
}

TEST(FormatFloat, IgnoresTheCLibraryNumericLocale)
{
    if (!UseCommaNumericLocale())
        GTEST_SKIP() << "no locale with ',' as decimal point";
    // The C library now writes a comma, so a conversion that went through it would show up against
    // this point.
    rtl::FormatSettings().DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("##0.0#"), 1.25L), QStringLiteral("1.25"));
    EXPECT_EQ(rtl::FormatFloat(QStringLiteral("#0.0"), -0.25L), QStringLiteral("-0.3"));
}

}  // namespace
