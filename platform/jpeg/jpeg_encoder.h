#pragma once
// Writing pixel rows as a JPEG file in memory with libjpeg's compression interface.
//
// Contract: the file's bytes; rtl::EInvalidOperation when the pixels do not match the size and
// layout given, rtl::EJPEG "Erreur JPEG #n" for what libjpeg refuses.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace jpeg {

// The layout of the rows given, top row first, no padding.
enum class JpegPixels {
    Grey,  // one byte a pixel
    BGR,   // blue, green, red
    CMYK,  // cyan, magenta, yellow, black, written to the file as given
};

struct JpegWriteOptions {
    int quality = 90;
    bool progressive = false;
    // BGR rows are stored as YCbCr unless storeRgb; CMYK rows as CMYK unless storeYcck.
    bool storeRgb = false;
    bool storeYcck = false;
    // The APP14 marker that libjpeg writes for RGB, CMYK and YCCK files.
    bool adobeMarker = true;
    // Every component at full resolution (4:4:4), instead of libjpeg's half-size chroma (4:2:0).
    bool fullChroma = false;
};

QByteArray EncodeJpeg(const std::vector<std::uint8_t>& pixels, int width, int height, JpegPixels layout,
                      const JpegWriteOptions& options = {});

}  // namespace jpeg
