#pragma once
// The picture holder of an image control (TPicture) and the registry of picture file formats
// that its loader knows.
//
// Contract:
// - LoadFromFile chooses the kind of picture by the file's extension, without its point and
//   without regard to case, among the registered formats; an unknown or missing extension raises
//   rtl::EInvalidGraphic "Extension de fichier image inconnue (.%s)" before the file is opened.
//   On success the new picture replaces the old one; on failure the old one stays.
// - SetBitmap copies the bitmap it is given; the caller keeps its own.
// - Bitmap() is the picture's own bitmap, or nullptr while it holds a picture of another kind.
// - OnChange runs after every change of content, so that the control redraws.

#include "platform/graphics/graphics.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

struct TPictureFormat {
    QString extension;    // without the point, lower case
    QString description;  // as the picture dialog shows it
    std::function<std::unique_ptr<TGraphic>()> create;
};

// The registered formats, in the order in which the picture dialog lists them.
const std::vector<TPictureFormat>& PictureFormats();
void RegisterPictureFormat(TPictureFormat format);
// Registers the formats that the window library itself reads: bmp, ico, emf, wmf.
void RegisterBuiltinPictureFormats();

class TPicture {
public:
    TPicture() = default;
    // A picture belongs to its control, whose redraw its content's listener calls.
    TPicture(const TPicture&) = delete;
    TPicture& operator=(const TPicture&) = delete;

    TGraphic* Graphic() const { return graphic_.get(); }
    int Width() const { return graphic_ ? graphic_->Width() : 0; }
    int Height() const { return graphic_ ? graphic_->Height() : 0; }

    TBitmap* Bitmap() const { return dynamic_cast<TBitmap*>(graphic_.get()); }
    void SetBitmap(const TBitmap& bitmap);
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    void LoadFromFile(const QString& path);

    std::function<void()> OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> graphic_;
};

}  // namespace vcl
