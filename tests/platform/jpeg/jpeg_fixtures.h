#pragma once
// Pictures for the JPEG tests, made in code: pixel rows, the JPEG files encoded from them, and
// edits of those files' bytes.

#include "platform/jpeg/jpeg_encoder.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <array>
#include <cstdint>
#include <vector>

namespace jpeg::testing {

// Smooth BGR rows: blue grows to the right, green downwards, red along the diagonal.
std::vector<std::uint8_t> GradientBgr(int width, int height);
// Smooth grey rows, growing to the right and downwards.
std::vector<std::uint8_t> GradientGrey(int width, int height);

// Blue, green and red of a pixel of a Format_BGR888 image.
std::array<int, 3> BgrAt(const QImage& image, int x, int y);
// The largest difference of one byte between a decoded image and the BGR rows it was made of.
int MaxDifference(const QImage& decoded, const std::vector<std::uint8_t>& bgr);

// The file with the size in its frame header replaced.
QByteArray WithFrameSize(QByteArray jpeg, int width, int height);
// The file with the sample precision in its frame header replaced.
QByteArray WithPrecision(QByteArray jpeg, int bits);
// Where each scan's SOS marker starts.
QList<qsizetype> ScanOffsets(const QByteArray& jpeg);
// The file with its last scan repeated `copies` more times before the end marker.
QByteArray WithLastScanRepeated(const QByteArray& jpeg, int copies);

}  // namespace jpeg::testing
