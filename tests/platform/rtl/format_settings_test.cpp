/*
 * Checks that the settings are shared by the whole process and take their separator from the C
 * library's locale.
 */
#include "platform/rtl/format_settings.h"

#include "comma_locale.h"

#include <clocale>
#include <gtest/gtest.h>

namespace {

TEST(FormatSettings, IsOneObjectForTheProcess)
{
    // Written through one call and read through another, which fails if the function returns
    // copies.
    rtl::FormatSettings().DecimalSeparator = QLatin1Char(';');
    EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, QLatin1Char(';'));
}

TEST(FormatSettings, TakesTheSeparatorOfTheCLibraryLocale)
{
    std::setlocale(LC_NUMERIC, "C");
    rtl::InitFormatSettings();
    EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, QLatin1Char('.'));
    if (!UseCommaNumericLocale())
        GTEST_SKIP() << "no locale with ',' as decimal point";
    // The separator is read when InitFormatSettings runs, so a change of locale needs a new call.
    rtl::InitFormatSettings();
    EXPECT_EQ(rtl::FormatSettings().DecimalSeparator, QLatin1Char(','));
}

}  // namespace
