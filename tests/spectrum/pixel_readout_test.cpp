// The working strip's read-outs from a pixel value: the black level and both captions.

#include "spectrum/pixel_readout.h"

#include "tests/support/decimal_separator.h"

#include <gtest/gtest.h>

using namespace orvanel;

namespace {

struct ReadoutCase {
    const char* what;
    std::int32_t pixel;
    float blackLevel;
    const char* blackLevelCaption;
    const char* readout;  // with '.' as the separator
};

const ReadoutCase kCases[] = {
    {"grey 0", 0, 0.0f, "", "0.0"},
    {"grey 1", 65793, 65.792999267578125f, "66", "66.0"},
    {"grey 128", 8421504, 8421.50390625f, "8422", "8422.0"},
    {"grey 255", 16777215, 16777.21484375f, "16777", "16777.0"},
    {"outside the picture", -1, -0.001f, "", "0.0"},
    // Exact halves: the read-out's Round goes to the even neighbour, the caption's pattern away
    // from zero.
    {"2.5", 2500, 2.5f, "3", "2.0"},
    {"3.5", 3500, 3.5f, "4", "4.0"},
    {"16776.5", 16776500, 16776.5f, "16777", "16776.0"},
};

class PixelReadout : public ::testing::TestWithParam<QChar> {};

TEST_P(PixelReadout, GivesTheWorkedValues)
{
    const orvtest::DecimalSeparator separator(GetParam());
    for (const ReadoutCase& c : kCases) {
        const float level = BlackLevelOf(c.pixel);
        EXPECT_EQ(level, c.blackLevel) << c.what;
        EXPECT_EQ(BlackLevelCaption(level), QString::fromLatin1(c.blackLevelCaption)) << c.what;
        const QString readout = QString::fromLatin1(c.readout).replace(QLatin1Char('.'), GetParam());
        EXPECT_EQ(PixelReadoutCaption(c.pixel), readout) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, PixelReadout, ::testing::Values(QChar(u'.'), QChar(u',')),
                         [](const ::testing::TestParamInfo<QChar>& info) {
                             return info.param == QLatin1Char('.') ? "Point" : "Comma";
                         });

}  // namespace
