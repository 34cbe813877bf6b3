// Fuzz target of the metafile header reader: any bytes either give a metafile of a bounded size
// or raise one of the library's errors.
#include "platform/graphics/metafile.h"
#include "platform/rtl/exceptions.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        vcl::TMetafile metafile;
        metafile.LoadFromBytes(bytes);
        if (metafile.Width() < 0 || metafile.Height() < 0 || metafile.Width() > vcl::kMaxPictureSide
            || metafile.Height() > vcl::kMaxPictureSide)
            std::abort();
    } catch (const rtl::Exception&) {
    }
    return 0;
}
