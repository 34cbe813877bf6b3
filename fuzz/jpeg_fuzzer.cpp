// libFuzzer target for the JPEG picture: load, draw the top rows, decode into a bitmap.
#include "platform/graphics/graphics.h"
#include "platform/jpeg/jpeg_image.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    jpeg::TJPEGImage jpeg;
    try {
        jpeg.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    } catch (const rtl::Exception&) {
        return 0;
    }
    {
        QImage canvas(32, 32, QImage::Format_RGB32);
        QPainter painter(&canvas);
        jpeg.Draw(painter, 0, 0);
    }
    try {
        vcl::TBitmap bitmap;
        bitmap.Assign(jpeg);
    } catch (const rtl::Exception&) {
    }
    return 0;
}
