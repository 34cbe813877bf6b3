#include "platform/jpeg/jpeg_image.h"

#include "platform/graphics/file_stream.h"
#include "platform/rtl/exceptions.h"

#include <QPainter>
#include <algorithm>

namespace jpeg {

void TJPEGImage::LoadFromFile(const QString& path) { LoadFromBytes(vcl::ReadWholeFile(path)); }

void TJPEGImage::LoadFromBytes(const QByteArray& bytes)
{
    // Parsed before any member changes, so a throw leaves the old picture whole.
    const JpegHeader header = ReadJpegHeader(bytes);
    bytes_ = bytes;
    header_ = header;
    display_ = QImage();
    displayDecoded_ = false;
}

void TJPEGImage::DecodeDisplayRows() const
{
    if (displayDecoded_)
        return;
    // Set before decoding, so a failed picture is not retried at each paint.
    displayDecoded_ = true;
    try {
        display_ = DecodeJpegRows(bytes_, header_, std::min(kDisplayRows, header_.height));
    } catch (const rtl::Exception&) {
        display_ = QImage();
    }
}

void TJPEGImage::Draw(QPainter& painter, int x, int y) const
{
    if (Empty())
        return;
    DecodeDisplayRows();
    if (!display_.isNull())
        painter.drawImage(x, y, display_);
}

std::unique_ptr<vcl::TGraphic> TJPEGImage::Clone() const { return std::make_unique<TJPEGImage>(*this); }

void TJPEGImage::AssignTo(vcl::TBitmap& bitmap) const
{
    bitmap.SetImage(DecodeJpegRows(bytes_, header_, header_.height), vcl::TPixelFormat::pf24bit);
}

}  // namespace jpeg
