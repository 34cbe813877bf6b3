/*
 * Checks the reading of typed numbers: the accepted grammar, the refused texts and their message,
 * and the separator. The two tables are written with points and run once for each separator, which
 * the fixture sets before each test. The separate tests set it themselves, because it is shared by
 * the process. The last one also changes the C library's locale, to show that reading follows
 * FormatSettings alone.
 */
#include "platform/rtl/str_to_float.h"

#include "comma_locale.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/format_settings.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct Case {
    const char* text;  // with '.' standing for the separator
    long double expected;
};

// Digits may be missing on one side of the separator, but not on both. Blanks may surround the
// number, and the exponent may have leading zeros. A number too small for a long double becomes 0,
// while one too large is among the refused texts.
const Case kAccepted[] = {
    {"550", 550.0L},
    {" 5.5E2 ", 550.0L},
    {"   +.5e-1", 0.05L},
    {"-12.", -12.0L},
    {"0.1", 0.1L},
    {"-0", -0.0L},
    {"007", 7.0L},
    {"1e0004", 1e4L},
    {"1.e3", 1000.0L},
    {"2E+3", 2000.0L},
    {"1e4932", 1e4932L},
    {"1e-5000", 0.0L},
    {"1.18973149535723176502e4932", std::numeric_limits<long double>::max()},
    {"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000001", 1e-85L},
};

// "5,5," fails under both settings: with a point its commas are foreign characters, and with a
// comma it has two separators.
const char* const kRefused[] = {
    "", " ", "+", "-", ".", "+.", "e5", ".e5", "5e", "5e+", "5e-", "5 e5", "5. 5", "1..2", "1.2.3",
    "- 5", "+-5", "--5", "5-", "0x10", "inf", "nan", "INF", "1e5000", "-1e5000", "5,5,", "5d", "1_000",
};

class StrToFloatTest : public ::testing::TestWithParam<QChar> {
protected:
    // Runs before each test of the fixture, so a separator left by another test does no harm.
    void SetUp() override { rtl::FormatSettings().DecimalSeparator = GetParam(); }
    QString WithSeparator(const char* text) const
    {
        return QString::fromLatin1(text).replace(QLatin1Char('.'), GetParam());
    }
};

TEST_P(StrToFloatTest, ReadsTheGrammar)
{
    for (const Case& c : kAccepted) {
        const long double value = rtl::StrToFloat(WithSeparator(c.text));
        // Compared exactly, since the result must be the same long double that the compiler makes
        // of the literal.
        EXPECT_EQ(value, c.expected) << c.text;
        // -0 and 0 compare equal, so the sign needs its own check.
        EXPECT_EQ(std::signbit(value), std::signbit(c.expected)) << c.text;
    }
}

TEST_P(StrToFloatTest, RefusesWithThePlatformMessage)
{
    for (const char* text : kRefused) {
        const QString typed = WithSeparator(text);
        try {
            rtl::StrToFloat(typed);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const rtl::EConvertError& error) {
            // The message quotes the text as typed, with its blanks and the current separator; an
            // empty text gives two quotes with nothing between.
            EXPECT_EQ(error.Message(), QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(typed));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, StrToFloatTest, ::testing::Values(QChar(u'.'), QChar(u',')),
                         [](const ::testing::TestParamInfo<QChar>& info) {
                             return info.param == QLatin1Char('.') ? "Point" : "Comma";
                         });

// The other separator is refused, not taken as a second choice.
TEST(StrToFloat, TakesOnlyTheSetSeparator)
{
    rtl::FormatSettings().DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(rtl::StrToFloat(QStringLiteral(" 5,5E2 ")), 550.0L);
    EXPECT_EQ(rtl::StrToFloat(QStringLiteral("5,5")), 5.5L);
    EXPECT_THROW(rtl::StrToFloat(QStringLiteral("5.5")), rtl::EConvertError);
    rtl::FormatSettings().DecimalSeparator = QLatin1Char('.');
    EXPECT_THROW(rtl::StrToFloat(QStringLiteral("5,5")), rtl::EConvertError);
}

TEST(StrToFloat, TakesOnlyCode32AsBlankAndAsciiDigits)
{
    rtl::FormatSettings().DecimalSeparator = QLatin1Char('.');
    // Tab, line feed, no-break space and thin space are not skipped as blanks. The Arabic-Indic
    // and full-width fives are digits to Unicode but refused here, as is the minus sign U+2212.
    // The text ending in code 0 has length 2, so reading must not stop at that character.
    for (const QString& text : {QStringLiteral("\t5"), QStringLiteral("5\n"), QStringLiteral("\u00a05"),
                                QStringLiteral("5\u2009"), QStringLiteral("\u0665"), QStringLiteral("\uff15"),
                                QStringLiteral("5\u0000"), QStringLiteral("\u22125")})
        EXPECT_THROW(rtl::StrToFloat(text), rtl::EConvertError) << text.toStdString();
}

TEST(StrToFloat, IgnoresTheCLibraryNumericLocale)
{
    if (!UseCommaNumericLocale())
        GTEST_SKIP() << "no locale with ',' as decimal point";
    rtl::FormatSettings().DecimalSeparator = QLatin1Char('.');
    // Under a comma locale the C library's own conversion would stop at the point and give 5.
    EXPECT_EQ(rtl::StrToFloat(QStringLiteral("5.5")), 5.5L);
    rtl::FormatSettings().DecimalSeparator = QLatin1Char(',');
    EXPECT_EQ(rtl::StrToFloat(QStringLiteral("5,25")), 5.25L);
}

}  // namespace
