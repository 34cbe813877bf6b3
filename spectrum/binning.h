#pragma once
// Binning a band of the working copy into the intensity profile: for each column of the band,
// the pixel values of its rows summed, divided by 1000 times the band's height and taken to the
// nearest whole number.
//
// Exactness matters here, because the profile's values are exported and compared:
// - the running sum is kept in single precision, rounded after every pixel, top row first;
// - the division is done in extended precision (long double);
// - the quotient goes to the nearest whole number, an exact half to the even neighbour, as a
//   64-bit integer, and is stored as single precision.

#include "platform/graphics/graphics.h"
#include "spectrum/profile.h"

#include <cstdint>
#include <functional>

namespace orvanel {

// A half-open band: columns [startColumn, endColumn), rows [startRow, endRow).
struct Band {
    std::int32_t startColumn;
    std::int32_t endColumn;
    std::int32_t startRow;
    std::int32_t endRow;
};

// Whether binning the band reads any pixel and writes any entry. A band without columns, one of
// zero height, and columns outside the profile are not binned (see BinBand).
bool BandHasWork(const Band& band);
// Whether the band has rows: one whose end row lies above its start row has none, reads no pixel,
// and gives each of its columns 0.
bool BandHasRows(const Band& band);

// The entry of one column from its running sum and the band's divisor.
float ProfileEntry(float sum, std::int64_t divisor);

// Bins the band into the profile, reading each pixel through pixelAt(column, row), the plain
// way; only for bands with work.
void BinBandPerPixel(const Band& band, const std::function<std::int32_t(int, int)>& pixelAt, float* profile);

// The same sums over a 24-bit bitmap's rows, a row at a time: the columns' additions are
// independent, so visiting the pixels row by row instead of column by column changes no sum.
void BinBandRows(const Band& band, const vcl::TBitmap& bitmap, float* profile);

// Bins the band from the bitmap, by rows when it has 24-bit rows, else pixel by pixel.
// A band without rows only writes its columns' zeros: see BinBandWithoutRows.
void BinBand(const Band& band, vcl::TBitmap& bitmap, float* profile);

// Bins a band that has no rows: its columns get 0, and no picture is needed, so that it
// completes whatever the working strip holds.
void BinBandWithoutRows(const Band& band, float* profile);

}  // namespace orvanel
