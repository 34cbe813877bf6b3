// The encoder that the tests, seeds and benchmark make their JPEG files with.
#include "platform/jpeg/jpeg_encoder.h"
#include "platform/rtl/exceptions.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace jpeg {
namespace {

TEST(JpegEncoder, RefusesPixelsThatDoNotMatchTheSize)
{
    // A 4 × 4 BGR picture needs 48 bytes; this is one short.
    const std::vector<std::uint8_t> pixels(3 * 4 * 4 - 1);
    EXPECT_THROW(EncodeJpeg(pixels, 4, 4, JpegPixels::BGR), rtl::EInvalidOperation);
    EXPECT_THROW(EncodeJpeg(pixels, -4, -4, JpegPixels::Grey), rtl::EInvalidOperation);
}

TEST(JpegEncoder, ReportsLibjpegsRefusalAsJpegError)
{
    try {
        // No pixels match a size of 0 × 0, so the size check passes and the refusal comes from
        // libjpeg, whose message number the text must carry.
        EncodeJpeg({}, 0, 0, JpegPixels::Grey);
        FAIL() << "no error";
    } catch (const rtl::EJPEG& error) {
        EXPECT_EQ(error.Message().toStdString(), QStringLiteral("Erreur JPEG #%1").arg(JERR_EMPTY_IMAGE).toStdString());
    }
}

}  // namespace
}  // namespace jpeg
