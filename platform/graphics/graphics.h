#pragma once
// Pictures of the window library: the abstract picture (TGraphic), the bitmap with its pixel
// rows (TBitmap), the drawing surface of a bitmap (TCanvas) and the picture holder of an image
// control (TPicture).
//
// Contract kept for the system:
// - A TBitmap holds its pixels in memory, top row first. In pf24bit every pixel is three bytes,
//   blue, green, red, and ScanLine(r) is the address of row r's first byte; bytes after a row's
//   last pixel belong to no pixel. Other pixel formats keep their own layout until PixelFormat is
//   set to pf24bit, which converts in place and keeps the picture and the size.
// - Assigning a bitmap copies it: the copy's rows are its own.
// - TCanvas::Pixels reads a point as red + 256 × green + 65536 × blue, and -1 (the invalid colour)
//   outside the bitmap.
// - Memory that a picture cannot get raises rtl::EOutOfResources; nothing is left half made.

#include "platform/rtl/exceptions.h"

#include <QImage>
#include <QString>
#include <QVector>
#include <cstdint>
#include <functional>
#include <memory>

class QPainter;

namespace vcl {

// The largest picture that the library accepts, in pixels and per side. A 24-bit copy of it takes
// 300 MB; an opening holds a few such copies at once.
constexpr std::int64_t kMaxPicturePixels = 100'000'000;
constexpr int kMaxPictureSide = 65535;

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum class TBitmapHandleType { bmDIB, bmDDB };

// A packed colour: red in the low byte, then green, then blue.
using TColor = std::int32_t;
constexpr TColor kInvalidColor = -1;
constexpr TColor RGBColor(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

class TBitmap;

class TGraphic {
public:
    TGraphic() = default;
    // A copy is a new picture: it has no listener of its own yet.
    TGraphic(const TGraphic& other) : transparent_(other.transparent_) {}
    TGraphic& operator=(const TGraphic& other)
    {
        transparent_ = other.transparent_;
        return *this;
    }
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual bool Empty() const { return Width() == 0 || Height() == 0; }
    // Reads the file as this kind of picture; raises on failure and then keeps the old content.
    virtual void LoadFromFile(const QString& path) = 0;
    // Draws the picture unscaled with its top-left corner at (x, y).
    virtual void Draw(QPainter& painter, int x, int y) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    // What TBitmap::Assign does with a picture of this kind: decode it into the bitmap.
    virtual void AssignTo(TBitmap& bitmap) const;

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }

    // Runs after the picture's content changed (the picture holding it redraws its control).
    std::function<void()> OnChange;

protected:
    void Changed()
    {
        if (OnChange)
            OnChange();
    }

private:
    bool transparent_ = false;
};

class TCanvas {
public:
    explicit TCanvas(TBitmap& bitmap) : bitmap_(bitmap) {}
    TColor Pixels(int x, int y) const;
    void SetPixel(int x, int y, TColor color);
    // Copies the picture onto the bitmap with its top-left corner at (x, y).
    void Draw(int x, int y, const TGraphic& graphic);
    TBitmap& Bitmap() const { return bitmap_; }

private:
    TBitmap& bitmap_;
};

class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    // A bitmap of the given size and format; pf24bit pixels start black unless filled.
    TBitmap(int width, int height, TPixelFormat format = TPixelFormat::pf24bit);
    // Takes an image as it is; the format is the one the image has.
    TBitmap(QImage image, TPixelFormat format);
    ~TBitmap() override;

    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void SetSize(int width, int height);

    void LoadFromFile(const QString& path) override;  // the file read as a bitmap file
    void LoadFromResourceName(const QString& name);   // the program's own bitmap resource
    void Draw(QPainter& painter, int x, int y) const override;
    std::unique_ptr<TGraphic> Clone() const override;
    void AssignTo(TBitmap& bitmap) const override;
    // Copies the source's size, format and pixels, or decodes a picture of another kind.
    void Assign(const TGraphic& source);

    TPixelFormat PixelFormat() const { return format_; }
    void SetPixelFormat(TPixelFormat format);
    TBitmapHandleType HandleType() const { return handleType_; }
    void SetHandleType(TBitmapHandleType type) { handleType_ = type; }

    std::uint8_t* ScanLine(int row);
    const std::uint8_t* ScanLine(int row) const;
    TCanvas& Canvas() { return canvas_; }

    // The pixels as Qt sees them, for drawing and for the readers that fill a bitmap.
    const QImage& Image() const { return image_; }
    void SetImage(QImage image, TPixelFormat format);

private:
    QImage image_;
    TPixelFormat format_ = TPixelFormat::pfDevice;
    TBitmapHandleType handleType_ = TBitmapHandleType::bmDIB;
    TCanvas canvas_{*this};
};

// Raises EOutOfResources "Mémoire insuffisante pour une image de <width> × <height> pixels" for a
// size beyond kMaxPictureSide or kMaxPicturePixels, or a negative one.
void CheckImageSize(std::int64_t width, std::int64_t height);
// Allocates an image of the given size and format, or raises EOutOfResources.
QImage AllocateImage(int width, int height, QImage::Format format);
// The Qt image format in which a bitmap of this pixel format keeps its pixels.
QImage::Format ImageFormatOf(TPixelFormat format);

}  // namespace vcl
