#include "platform/jpeg/jpeg_format.h"

#include "platform/graphics/picture.h"
#include "platform/jpeg/jpeg_image.h"

namespace jpeg {

void RegisterJpegFormat()
{
    for (const char* extension : {"jpg", "jpeg"})
        vcl::RegisterPictureFormat({QString::fromLatin1(extension), QStringLiteral("Fichier image JPEG"),
                                    [] { return std::make_unique<TJPEGImage>(); }});
}

}  // namespace jpeg
