#include "spectrum/binning.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace orvanel {
namespace {

// The columns of the band that have an entry in the profile.
int FirstColumn(const Band& band) { return std::max(band.startColumn, 0); }
int EndColumn(const Band& band) { return std::min(band.endColumn, kProfileEntries); }

std::int64_t Divisor(const Band& band) { return (std::int64_t(band.endRow) - band.startRow) * 1000; }

// Adds pixels 0 to count - 1 of a row of 24-bit pixels to the running sums of their columns.
void AddRowPlain(const std::uint8_t* pixel, float* sums, int count)
{
    for (int i = 0; i < count; ++i, pixel += 3) {
        // blue, green, red bytes: the packed value red + 256 green + 65536 blue, never negative
        const std::int32_t value = pixel[2] | (pixel[1] << 8) | (pixel[0] << 16);
        sums[i] += static_cast<float>(value);
    }
}

#if defined(__x86_64__)
// The same additions four columns at a time: one byte shuffle turns four pixels into their packed
// values, which are exact in single precision (below 2^24), and each lane's addition rounds as
// the lone addition would. The sums of different columns do not depend on each other.
__attribute__((target("ssse3"))) void AddRowSsse3(const std::uint8_t* pixel, float* sums, int count)
{
    // Lane i takes red, green, blue of pixel i (bytes 3i + 2, 3i + 1, 3i), then a zero byte: an
    // index with its top bit set (-128) gives 0.
    const __m128i packed = _mm_setr_epi8(2, 1, 0, -128, 5, 4, 3, -128, 8, 7, 6, -128, 11, 10, 9, -128);
    int i = 0;
    // A load takes 16 bytes for the 12 of four pixels: two more pixels must follow in the row.
    for (; i + 6 <= count; i += 4) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel + 3 * std::ptrdiff_t(i)));
        const __m128 values = _mm_cvtepi32_ps(_mm_shuffle_epi8(bytes, packed));
        _mm_storeu_ps(sums + i, _mm_add_ps(_mm_loadu_ps(sums + i), values));
    }
    AddRowPlain(pixel + 3 * std::ptrdiff_t(i), sums + i, count - i);
}
#endif

void AddRow(const std::uint8_t* pixel, float* sums, int count)
{
#if defined(__x86_64__)
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3) {
        AddRowSsse3(pixel, sums, count);
        return;
    }
#endif
    AddRowPlain(pixel, sums, count);
}

}  // namespace

bool BandHasWork(const Band& band)
{
    // A band of zero height has no rows to average: its divisor would be 0. Its columns keep the
    // values they had, as a click that moves nothing should not wipe a measured profile.
    // Columns outside 0..3000 have no entry; they are neither read nor written.
    return band.endColumn > band.startColumn && Divisor(band) != 0 && FirstColumn(band) < EndColumn(band);
}

bool BandHasRows(const Band& band) { return band.endRow > band.startRow; }

void BinBandWithoutRows(const Band& band, float* profile)
{
    if (!BandHasWork(band))
        return;
    BinBandPerPixel(band, [](int, int) -> std::int32_t { return 0; }, profile);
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
    // The columns of the band that lie inside the picture, [insideFirst, insideEnd) within
    // [first, end); the others read -1, which counts 1. A band may start right of the picture.
    const int insideFirst = std::clamp(0, first, end);
    const int insideEnd = std::clamp(width, insideFirst, end);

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
        if (insideEnd > insideFirst)
            AddRow(bitmap.ScanLine(int(row)) + 3 * std::ptrdiff_t(insideFirst), &sum(insideFirst), insideEnd - insideFirst);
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
