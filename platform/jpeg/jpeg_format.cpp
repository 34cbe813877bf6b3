/*
 * Registers one picture format for each extension, each with a factory that makes a new empty
 * TJPEGImage when called.
 */
#include "platform/jpeg/jpeg_format.h"

#include "platform/jpeg/jpeg_image.h"
#include "platform/window/picture.h"

namespace jpeg {

void RegisterJpegFormat()
{
    for (const char* extension : {"jpg", "jpeg"})
        vcl::RegisterPictureFormat({QString::fromLatin1(extension), QStringLiteral("Fichier image JPEG"),
                                    [] { return std::make_unique<TJPEGImage>(); }});
}

}  // namespace jpeg
