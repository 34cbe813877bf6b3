#include "platform/graphics/picture.h"

#include "platform/rtl/exceptions.h"
#include "platform/rtl/filenames.h"

namespace vcl {
namespace {

std::vector<TPictureFormat>& Registry()
{
    static std::vector<TPictureFormat> formats;
    return formats;
}

}  // namespace

const std::vector<TPictureFormat>& PictureFormats() { return Registry(); }

void RegisterPictureFormat(TPictureFormat format)
{
    format.extension = format.extension.toLower();
    for (TPictureFormat& known : Registry()) {
        if (known.extension == format.extension) {
            known = std::move(format);
            return;
        }
    }
    Registry().push_back(std::move(format));
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}

void TPicture::SetBitmap(const TBitmap& bitmap) { SetGraphic(std::make_unique<TBitmap>(bitmap)); }

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    graphic_ = std::move(graphic);
    if (graphic_)
        graphic_->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::LoadFromFile(const QString& path)
{
    const QString extension = rtl::ExtractFileExt(path).mid(1);
    for (const TPictureFormat& format : PictureFormats()) {
        if (format.extension.compare(extension, Qt::CaseInsensitive) == 0) {
            std::unique_ptr<TGraphic> graphic = format.create();
            graphic->LoadFromFile(path);
            SetGraphic(std::move(graphic));
            return;
        }
    }
    throw rtl::EInvalidGraphic(QStringLiteral("Extension de fichier image inconnue (.%1)").arg(extension));
}

}  // namespace vcl
