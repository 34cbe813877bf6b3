#pragma once
// Image and shape controls.
//
// Contract kept for the system:
// - TImage draws its picture unscaled from its top-left corner; what lies beyond the control is
//   not shown. With Transparent, a bitmap is drawn without the pixels of the colour of its
//   bottom-left pixel. With AutoSize, the control takes the picture's size when it changes.
// - TImage::Canvas is the canvas of the picture's bitmap. An image without a picture first gets
//   a white 24-bit bitmap of the control's own size; an image holding a picture of another kind
//   raises rtl::EInvalidOperation "Une image ne peut être modifiée que si elle contient un
//   bitmap". Drawing on the canvas shows at the next repaint.
// - TShape draws a rectangle with a one-pixel outline in its pen colour and a clear inside; it
//   takes the mouse over its whole area (outline and inside) when its width and height are both
//   positive. A shape of zero or negative width or height draws nothing and takes no mouse.

#include "platform/graphics/picture.h"
#include "platform/window/controls.h"

namespace vcl {

class TImage : public TGraphicControl {
public:
    TImage();
    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    TCanvas& Canvas();
    // Asks for a repaint after the canvas was drawn on.
    void Invalidate();
    bool SetLayoutProperty(const QString& name, const LayoutValue& value) override;
    void Paint(QPainter& painter) const;

private:
    void PictureChanged();

    TPicture picture_;
    bool autoSize_ = false;
    bool transparent_ = false;
};

class TShape : public TGraphicControl {
public:
    TShape();
    TColor PenColor() const { return penColor_; }
    bool SetLayoutProperty(const QString& name, const LayoutValue& value) override;
    void Paint(QPainter& painter) const;

private:
    TColor penColor_ = clBlack;
};

}  // namespace vcl
