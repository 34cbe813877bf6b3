/*
 * Scales a pixel value down by 1000 for the stored black level and the two captions.
 */
#include "spectrum/pixel_readout.h"

#include "platform/rtl/format_float.h"
#include "platform/rtl/round.h"
#include "platform/rtl/to_single.h"

namespace orvanel {
namespace {

constexpr float kPixelScale = 1000;

long double Scaled(std::int32_t pixel) { return static_cast<long double>(pixel) / kPixelScale; }

}  // namespace

float BlackLevelOf(std::int32_t pixel) { return rtl::ToSingle(Scaled(pixel)); }

QString BlackLevelCaption(float level) { return rtl::FormatFloat(QStringLiteral("##"), level); }

QString PixelReadoutCaption(std::int32_t pixel)
{
    // White, 16777215, scales to 16777.215 and reads "16777.0"; -1 scales to -0.001 and reads
    // "0.0".
    return rtl::FormatFloat(QStringLiteral("##0.0#"), static_cast<long double>(rtl::Round(Scaled(pixel))));
}

}  // namespace orvanel
