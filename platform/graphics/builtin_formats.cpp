#include "platform/graphics/icon.h"
#include "platform/graphics/metafile.h"
#include "platform/graphics/picture.h"

namespace vcl {

void RegisterBuiltinPictureFormats()
{
    RegisterPictureFormat({QStringLiteral("bmp"), QStringLiteral("Bitmaps"), [] { return std::make_unique<TBitmap>(); }});
    RegisterPictureFormat({QStringLiteral("ico"), QStringLiteral("Icônes"), [] { return std::make_unique<TIcon>(); }});
    RegisterPictureFormat(
        {QStringLiteral("emf"), QStringLiteral("Métafichiers évolués"), [] { return std::make_unique<TMetafile>(); }});
    RegisterPictureFormat({QStringLiteral("wmf"), QStringLiteral("Métafichiers"), [] { return std::make_unique<TMetafile>(); }});
}

}  // namespace vcl
