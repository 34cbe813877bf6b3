#include "platform/graphics/graphics.h"

#include "platform/graphics/bmp_reader.h"
#include "platform/graphics/picture_memory.h"
#include "platform/graphics/resources.h"

#include <QPainter>
#include <cstring>

namespace vcl {

QImage::Format ImageFormatOf(TPixelFormat format)
{
    switch (format) {
    case TPixelFormat::pf1bit: return QImage::Format_Mono;
    case TPixelFormat::pf4bit:
    case TPixelFormat::pf8bit: return QImage::Format_Indexed8;
    case TPixelFormat::pf15bit: return QImage::Format_RGB555;
    case TPixelFormat::pf16bit: return QImage::Format_RGB16;
    case TPixelFormat::pf24bit: return QImage::Format_BGR888;
    case TPixelFormat::pf32bit:
    case TPixelFormat::pfDevice:
    case TPixelFormat::pfCustom: break;
    }
    return QImage::Format_RGB32;
}

void CheckImageSize(std::int64_t width, std::int64_t height)
{
    if (width < 0 || height < 0 || width > kMaxPictureSide || height > kMaxPictureSide
        || width * height > kMaxPicturePixels)
        throw rtl::EOutOfResources(QStringLiteral("Mémoire insuffisante pour une image de %1 × %2 pixels")
                                       .arg(width)
                                       .arg(height));
}

QImage AllocateImage(int width, int height, QImage::Format format)
{
    CheckImageSize(width, height);
    if (width == 0 || height == 0)
        return QImage();
    // Rows as Qt lays out its own images: whole 32-bit words.
    const qsizetype bytesPerLine = (qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
    QImage image = std::size_t(bytesPerLine) * std::size_t(height) >= kLargePictureBytes
                       ? MapImage(width, height, format, bytesPerLine)
                       : QImage(width, height, format);
    if (image.isNull())
        throw rtl::EOutOfResources(QStringLiteral("Mémoire insuffisante"));
    return image;
}

void TGraphic::AssignTo(TBitmap&) const
{
    throw rtl::EConvertError(QStringLiteral("Impossible d'affecter cette image à un TBitmap"));
}

// --- TCanvas ---------------------------------------------------------------------------------

TColor TCanvas::Pixels(int x, int y) const
{
    const QImage& image = bitmap_.Image();
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return kInvalidColor;
    if (image.format() == QImage::Format_BGR888) {
        const std::uint8_t* pixel = image.constScanLine(y) + 3 * std::size_t(x);
        return RGBColor(pixel[2], pixel[1], pixel[0]);
    }
    const QRgb rgb = image.pixel(x, y);
    return RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= bitmap_.Width() || y >= bitmap_.Height())
        return;
    QImage image = bitmap_.Image();
    image.setPixel(x, y, qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF));
    bitmap_.SetImage(std::move(image), bitmap_.PixelFormat());
}

void TCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    if (bitmap_.Empty())
        return;
    QImage image = bitmap_.Image();
    {
        QPainter painter(&image);
        graphic.Draw(painter, x, y);
    }
    bitmap_.SetImage(std::move(image), bitmap_.PixelFormat());
}

// --- TBitmap ---------------------------------------------------------------------------------

TBitmap::TBitmap() = default;
TBitmap::~TBitmap() = default;

TBitmap::TBitmap(const TBitmap& other)
    : TGraphic(other), image_(other.image_), format_(other.format_), handleType_(other.handleType_)
{
}

TBitmap& TBitmap::operator=(const TBitmap& other)
{
    TGraphic::operator=(other);
    image_ = other.image_;
    format_ = other.format_;
    handleType_ = other.handleType_;
    return *this;
}

TBitmap::TBitmap(int width, int height, TPixelFormat format)
    : image_(AllocateImage(width, height, ImageFormatOf(format))), format_(format)
{
    if (!image_.isNull())
        image_.fill(0);
}

TBitmap::TBitmap(QImage image, TPixelFormat format) : image_(std::move(image)), format_(format) {}

void TBitmap::SetImage(QImage image, TPixelFormat format)
{
    image_ = std::move(image);
    format_ = format;
    Changed();
}

void TBitmap::SetSize(int width, int height)
{
    const TPixelFormat format = format_ == TPixelFormat::pfDevice ? TPixelFormat::pf24bit : format_;
    QImage image = AllocateImage(width, height, ImageFormatOf(format));
    if (!image.isNull())
        image.fill(Qt::white);
    image_ = std::move(image);
    format_ = format;
    Changed();
}

void TBitmap::LoadFromFile(const QString& path)
{
    DecodedBitmap decoded = ReadBitmapFile(path);
    SetImage(std::move(decoded.image), decoded.format);
}

void TBitmap::LoadFromResourceName(const QString& name)
{
    const QByteArray bytes = ReadBitmapResource(name);
    DecodedBitmap decoded = DecodeBitmapFile(bytes);
    SetImage(std::move(decoded.image), decoded.format);
}

void TBitmap::Draw(QPainter& painter, int x, int y) const
{
    if (!image_.isNull())
        painter.drawImage(x, y, image_);
}

std::unique_ptr<TGraphic> TBitmap::Clone() const { return std::make_unique<TBitmap>(*this); }

void TBitmap::AssignTo(TBitmap& bitmap) const
{
    bitmap = *this;
    bitmap.Changed();
}

void TBitmap::Assign(const TGraphic& source)
{
    if (&source == this)
        return;
    source.AssignTo(*this);
}

void TBitmap::SetPixelFormat(TPixelFormat format)
{
    if (format == format_)
        return;
    if (!image_.isNull()) {
        QImage converted = image_.convertToFormat(ImageFormatOf(format));
        if (converted.isNull())
            throw rtl::EOutOfResources(QStringLiteral("Mémoire insuffisante"));
        image_ = std::move(converted);
    }
    format_ = format;
    Changed();
}

std::uint8_t* TBitmap::ScanLine(int row)
{
    if (row < 0 || row >= image_.height())
        throw rtl::EInvalidGraphic(QStringLiteral("Index de ligne hors limites"));
    return image_.scanLine(row);
}

const std::uint8_t* TBitmap::ScanLine(int row) const
{
    if (row < 0 || row >= image_.height())
        throw rtl::EInvalidGraphic(QStringLiteral("Index de ligne hors limites"));
    return image_.constScanLine(row);
}

}  // namespace vcl
