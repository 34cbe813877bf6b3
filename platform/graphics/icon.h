#pragma once
// An icon picture (.ico), shown as loaded; a bitmap is never made of one (AssignTo raises, as
// TGraphic's does).
//
// Contract:
// - LoadFromBytes checks the icon file's header (reserved 0, type 1, at least one image, the
//   directory and every image's data inside the file) and decodes its largest image (by the
//   directory's size, then its bit count) for display. Anything broken, an empty file included,
//   raises rtl::EInvalidGraphic "Image icône incorrecte" and keeps the old content.
// - LoadFromFile reads the file with ReadWholeFile, then does as LoadFromBytes.
// - Width and Height are the decoded image's size; Draw paints it unscaled.

#include "platform/graphics/graphics.h"

#include <QByteArray>
#include <QImage>

namespace vcl {

class TIcon : public TGraphic {
public:
    int Width() const override { return image_.width(); }
    int Height() const override { return image_.height(); }
    void LoadFromFile(const QString& path) override;
    void LoadFromBytes(const QByteArray& bytes);
    void Draw(QPainter& painter, int x, int y) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    // The image shown, with its transparency.
    const QImage& Image() const { return image_; }

private:
    QImage image_;
};

}  // namespace vcl
