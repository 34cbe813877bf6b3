#pragma once
// A metafile picture, enhanced (.emf) or Windows (.wmf), shown as loaded; a bitmap is never made
// of one (AssignTo raises, as TGraphic's does).
//
// Contract:
// - LoadFromBytes recognises the kind by the header, not by the extension:
//   EMF: a first record of type 1 (EMR_HEADER) with the signature " EMF" at byte 40, its record
//   size at least that of the header and within the size that the header gives for the file,
//   which the data must hold. Size in pixels at 96 per inch: from the frame rectangle
//   (0.01 mm), or from the bounds (device pixels) when the frame is empty; 0 × 0 when both are.
//   WMF with the placeable header (key 0x9AC6CDD7): bounding box / units per inch × 96, then a
//   standard header. Bare WMF: a standard header only (type 1 or 2, header size 9 words), size
//   0 × 0.
//   A declared side beyond kMaxPictureSide, a reversed box, or anything else broken raises
//   rtl::EInvalidGraphic "MetaFichier incorrect" and keeps the old content.
// - LoadFromFile reads the file with ReadWholeFile, then does as LoadFromBytes.
// - Qt cannot render metafiles: Draw paints a white rectangle of the declared size with a thin
//   grey frame, enough to show where the picture lies. The records are never played.

#include "platform/graphics/graphics.h"

#include <QByteArray>

namespace vcl {

class TMetafile : public TGraphic {
public:
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void LoadFromFile(const QString& path) override;
    void LoadFromBytes(const QByteArray& bytes);
    void Draw(QPainter& painter, int x, int y) const override;
    std::unique_ptr<TGraphic> Clone() const override;

    // True for an enhanced metafile, false for a Windows one.
    bool Enhanced() const { return enhanced_; }

private:
    int width_ = 0;
    int height_ = 0;
    bool enhanced_ = true;
};

}  // namespace vcl
