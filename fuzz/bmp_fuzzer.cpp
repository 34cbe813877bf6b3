// Fuzz target of the bitmap file reader: any bytes either decode to a complete picture or raise
// one of the library's errors.
#include "platform/graphics/bmp_reader.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        const vcl::DecodedBitmap decoded = vcl::DecodeBitmapFile(bytes);
        if (decoded.image.isNull())
            return 0;
        if (decoded.image.format() != vcl::ImageFormatOf(decoded.format))
            std::abort();
        // Converting reads every pixel and every colour index, as the working copy does.
        if (std::int64_t(decoded.image.width()) * decoded.image.height() <= (1 << 20)) {
            const QImage converted = decoded.image.convertToFormat(QImage::Format_BGR888);
            if (converted.isNull())
                std::abort();
        }
    } catch (const rtl::Exception&) {
    }
    return 0;
}
