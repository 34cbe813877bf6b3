#pragma once
// Decoding a JPEG file held in memory with libjpeg, at full size with libjpeg's default settings
// (no scaling, the default DCT, fancy upsampling).
//
// - ReadJpegHeader reads the markers up to the first scan. It raises rtl::EJPEG "Erreur JPEG #n"
//   for anything libjpeg refuses, and rtl::EOutOfResources for a picture of more than
//   vcl::kMaxPicturePixels pixels or more than vcl::kMaxPictureSide per side, so that a file
//   that only claims a huge size is refused before anything is allocated for it.
// - DecodeJpegRows decodes the top rows of the picture into a QImage in Format_BGR888 (bytes
//   blue, green, red; the padding at the end of a row is zero). YCbCr and RGB files come out as
//   they are, greyscale files with three equal bytes a pixel. CMYK and YCCK files are converted
//   to RGB: a file with Adobe's APP14 marker stores its inks inverted (0 is full ink), as
//   Photoshop writes them, and one without the marker stores them plainly (0 is no ink);
//   R = (1 − C)(1 − K), and so on, in ink fractions.
//   Rows below the ones asked for, and whatever follows the last row in the file, are not read.
//   Corrupt or missing data is not an error: libjpeg decodes what it can and fills the rest.
//   libjpeg may take the memory that the declared picture's coefficients need (see
//   libjpeg_memory.h), so that every picture within the bound that it can decode opens; a
//   progressive file whose scans would walk too many blocks is stopped (see scan_limit.h).

#include <QByteArray>
#include <QImage>

namespace jpeg {

struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = false;
};

JpegHeader ReadJpegHeader(const QByteArray& bytes);

// The top min(rows, header.height) rows; `header` is what ReadJpegHeader gave for these bytes.
QImage DecodeJpegRows(const QByteArray& bytes, const JpegHeader& header, int rows);

}  // namespace jpeg
