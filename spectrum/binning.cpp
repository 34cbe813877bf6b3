#include "spectrum/binning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace orvanel {
namespace {

// The columns of the band that have an entry in the profile.
int FirstColumn(const Band& band) { return std::max(band.startColumn, 0); }
int EndColumn(const Band& band) { return std::min(band.endColumn, kProfileEntries); }

std::int64_t Divisor(const Band& band) { return (std::int64_t(band.endRow) - band.startRow) * 1000; }

}  // namespace

bool BandHasWork(const Band& band)
{
    // A band of zero height has no rows to average: its divisor would be 0. Its columns keep the
    // values they had, as a click that moves nothing should not wipe a measured profile.
    // Columns outside 0..3000 have no entry; they are neither read nor written.
    return band.endColumn > band.startColumn && Divisor(band) != 0 && FirstColumn(band) < EndColumn(band);
}

float ProfileEntry(float sum, std::int64_t divisor)
{
    const long double quotient = static_cast<long double>(sum) / static_cast<long double>(divisor);
    return static_cast<float>(std::llrint(quotient));  // the default rounding: ties to even
}

void BinBandPerPixel(const Band& band, const std::function<std::int32_t(int, int)>& pixelAt, float* profile)
{
    const std::int64_t divisor = Divisor(band);
    for (int column = FirstColumn(band); column < EndColumn(band); ++column) {
        float sum = 0;
        for (std::int64_t row = band.startRow; row < band.endRow; ++row)
            sum += static_cast<float>(std::abs(pixelAt(column, int(row))));
        profile[column] = ProfileEntry(sum, divisor);
    }
}

void BinBandRows(const Band& band, const vcl::TBitmap& bitmap, float* profile)
{
    const int first = FirstColumn(band);
    const int end = EndColumn(band);
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    // The columns of the band that lie inside the picture; the others read -1, which counts 1.
    const int insideFirst = std::clamp(first, 0, width);
    const int insideEnd = std::clamp(end, insideFirst, width);

    std::vector<float> sums(std::size_t(end - first), 0.0f);
    const auto sum = [&sums, first](int column) -> float& { return sums[std::size_t(column - first)]; };
    for (std::int64_t row = band.startRow; row < band.endRow; ++row) {
        if (row < 0 || row >= height) {
            for (int column = first; column < end; ++column)
                sum(column) += 1.0f;
            continue;
        }
        for (int column = first; column < insideFirst; ++column)
            sum(column) += 1.0f;
        const std::uint8_t* pixel = bitmap.ScanLine(int(row)) + 3 * std::ptrdiff_t(insideFirst);
        for (int column = insideFirst; column < insideEnd; ++column, pixel += 3) {
            // blue, green, red bytes: the packed value red + 256 green + 65536 blue, never negative
            const std::int32_t value = pixel[2] | (pixel[1] << 8) | (pixel[0] << 16);
            sum(column) += static_cast<float>(value);
        }
        for (int column = insideEnd; column < end; ++column)
            sum(column) += 1.0f;
    }
    const std::int64_t divisor = Divisor(band);
    for (int column = first; column < end; ++column)
        profile[column] = ProfileEntry(sum(column), divisor);
}

void BinBand(const Band& band, vcl::TBitmap& bitmap, float* profile)
{
    if (!BandHasWork(band))
        return;
    if (bitmap.PixelFormat() == vcl::TPixelFormat::pf24bit && bitmap.Image().format() == QImage::Format_BGR888) {
        BinBandRows(band, bitmap, profile);
        return;
    }
    vcl::TCanvas& canvas = bitmap.Canvas();
    BinBandPerPixel(band, [&canvas](int column, int row) { return canvas.Pixels(column, row); }, profile);
}

}  // namespace orvanel
