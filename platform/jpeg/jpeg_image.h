#pragma once
// The JPEG picture (TJPEGImage): a JPEG file kept as its bytes, decoded when it is drawn or
// assigned to a bitmap.
//
// Contract kept for the system:
// - LoadFromFile / LoadFromBytes read the file's header only and keep the bytes; Width() and
//   Height() are the header's. A file that libjpeg refuses raises rtl::EJPEG "Erreur JPEG #n"
//   (n is libjpeg's message number, e.g. JERR_NO_SOI for a file that is not a JPEG); a picture
//   larger than vcl::kMaxPicturePixels or vcl::kMaxPictureSide raises rtl::EOutOfResources. On
//   failure the picture keeps its old content.
// - AssignTo (what TBitmap::Assign(jpeg) calls) decodes the whole picture at full size into a
//   pf24bit bitmap (bytes blue, green, red); greyscale files give three equal bytes, CMYK and
//   YCCK files are converted to RGB (see jpeg_decoder.h). Corrupt or truncated data is decoded
//   as far as it goes, the rest filled as libjpeg fills it. On failure the bitmap is unchanged.
// - Draw paints the picture unscaled, but only its top kDisplayRows rows: the picture is shown
//   in a strip that is never taller, so a large photograph is not decoded in full just to be
//   shown. Those rows are decoded at the first Draw and kept. A picture that cannot be decoded
//   draws nothing (Draw runs inside paint events and raises nothing); AssignTo reports the error.

#include "platform/graphics/graphics.h"
#include "platform/jpeg/jpeg_decoder.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

namespace jpeg {

class TJPEGImage : public vcl::TGraphic {
public:
    // Two rows of 16-pixel blocks, the most that a 4:2:0 file decodes at once: enough for the
    // strip's 30 rows. Each row more would be decoded at every opening for nothing.
    static constexpr int kDisplayRows = 32;

    int Width() const override { return header_.width; }
    int Height() const override { return header_.height; }

    void LoadFromFile(const QString& path) override;
    void LoadFromBytes(const QByteArray& bytes);
    void Draw(QPainter& painter, int x, int y) const override;
    std::unique_ptr<vcl::TGraphic> Clone() const override;
    void AssignTo(vcl::TBitmap& bitmap) const override;

    const QByteArray& Bytes() const { return bytes_; }
    bool Progressive() const { return header_.progressive; }
    // How many rows have been decoded and kept for drawing (0 until the first Draw).
    int DisplayRowsDecoded() const { return display_.height(); }

private:
    void DecodeDisplayRows() const;

    QByteArray bytes_;
    JpegHeader header_;
    mutable QImage display_;
    mutable bool displayDecoded_ = false;
};

}  // namespace jpeg
