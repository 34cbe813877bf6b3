#pragma once
// The bitmap file reader (.bmp): every kind of bitmap file that Windows programs read.
//
// Contract:
// - An empty file gives an empty bitmap (no pixels, pfDevice).
// - A file of 1 to 13 bytes, shorter than the file header, raises rtl::EReadError
//   "Erreur de lecture du flux".
// - Anything else that is not a complete, consistent bitmap file raises rtl::EInvalidGraphic
//   "Image bitmap incorrecte", before any allocation larger than the file justifies.
// - A picture larger than vcl::kMaxPicturePixels or kMaxPictureSide is refused with
//   rtl::EOutOfResources before its pixels are allocated.
// - The decoded picture is top row first, every pixel set, in the format its file has.
// - A palette that claims more entries than the bit count can index is read up to 2^bits entries;
//   a colour index beyond the palette shows black.
// - Channels of 16- and 32-bit pixels that are not 5-5-5, 5-6-5 or 8-8-8 are widened to 8 bits
//   as value × 255 / max, rounded (5-5-5 and 5-6-5 pixels are kept as they are).
// - Run-length data is read as Windows reads it: pixels that a run, a literal or a move puts past
//   the right edge or below the last row are dropped; pixels that the data leaves out, because
//   it moves past them or ends early (with the end-of-bitmap mark or at the end of the file),
//   take colour index 0. Nothing outside the file is read.

#include "platform/graphics/graphics.h"

#include <QByteArray>
#include <QString>

namespace vcl {

struct DecodedBitmap {
    QImage image;
    TPixelFormat format = TPixelFormat::pfDevice;
};

DecodedBitmap DecodeBitmapFile(const QByteArray& bytes);
// The bitmap file at the path, as DecodeBitmapFile decodes the bytes that ReadWholeFile reads
// from it, with the same results and the same errors. The rows of an uncompressed 1-, 8- or
// 24-bit picture go from the file straight into the picture's rows.
DecodedBitmap ReadBitmapFile(const QString& path);

}  // namespace vcl
