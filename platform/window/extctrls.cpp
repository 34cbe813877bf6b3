/*
 * Puts an image control and a rectangle control on Qt widgets whose paint event calls back into
 * the control's own Paint. A change of the image's picture reaches PictureChanged through the
 * picture's OnChange, which may resize the control and then asks for a repaint. Layout properties
 * are matched by name, and names not handled here go on to the base class.
 */
#include "platform/window/extctrls.h"

#include "platform/window/layout_value.h"

#include <QPainter>

namespace vcl {
namespace {

template <class Control>
class PaintedWidget : public QWidget {
public:
    // The control is still under construction when it passes itself here, so the constructor just
    // keeps the reference; it is first used in paintEvent.
    explicit PaintedWidget(const Control& control) : control_(control) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        control_.Paint(painter);
    }

private:
    const Control& control_;
};

}  // namespace

// --- TImage ----------------------------------------------------------------------------------

TImage::TImage() : TGraphicControl(new PaintedWidget<TImage>(*this))
{
    Widget()->setFocusPolicy(Qt::NoFocus);
    picture_.OnChange = [this] { PictureChanged(); };
}

void TImage::PictureChanged()
{
    // With no picture or an empty one the control keeps its present size instead of shrinking to
    // nothing.
    if (autoSize_ && picture_.Graphic() && !picture_.Graphic()->Empty())
        SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Widget()->update();
}

void TImage::Invalidate() { Widget()->update(); }

TCanvas& TImage::Canvas()
{
    if (!picture_.Graphic()) {
        // A negative side counts as 0, which gives a null image that the white fill has to skip.
        TBitmap blank(std::max(Width(), 0), std::max(Height(), 0), TPixelFormat::pf24bit);
        if (!blank.Image().isNull()) {
            QImage white = blank.Image();
            white.fill(Qt::white);
            blank.SetImage(std::move(white), TPixelFormat::pf24bit);
        }
        picture_.SetBitmap(blank);
    }
    // Read back from the picture, because blank is gone after the block above and its canvas with
    // it.
    TBitmap* bitmap = picture_.Bitmap();
    if (!bitmap)
        throw rtl::EInvalidOperation(QStringLiteral("Une image ne peut être modifiée que si elle contient un bitmap"));
    return bitmap->Canvas();
}

void TImage::Paint(QPainter& painter) const
{
    const TGraphic* graphic = picture_.Graphic();
    if (!graphic || graphic->Empty())
        return;
    const auto* bitmap = dynamic_cast<const TBitmap*>(graphic);
    if (transparent_ && bitmap) {
        // The colour of the bottom-left pixel is the transparent one.
        QImage image = bitmap->Image().convertToFormat(QImage::Format_ARGB32);
        // The check for an empty picture guarantees a last row. With an opaque red key,
        // 0xFFFF0000, every equal pixel becomes 0, fully transparent, in this converted copy; the
        // picture keeps its own pixels.
        const QRgb key = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (line[x] == key)
                    line[x] = 0;
            }
        }
        painter.drawImage(0, 0, image);
        return;
    }
    graphic->Draw(painter, 0, 0);
}

bool TImage::SetLayoutProperty(const QString& name, const LayoutValue& value)
{
    if (name == QLatin1String("AutoSize")) {
        // Stores the flag alone; the size follows at the next picture change.
        autoSize_ = value.AsBool();
    } else if (name == QLatin1String("Transparent")) {
        transparent_ = value.AsBool();
    } else if (name == QLatin1String("Stretch") || name == QLatin1String("Center")) {
        if (value.AsBool())
            throw rtl::EReadError(QStringLiteral("Les images sont montrées sans mise à l'échelle"));
    } else {
        return TGraphicControl::SetLayoutProperty(name, value);
    }
    return true;
}

// --- TShape ----------------------------------------------------------------------------------

TShape::TShape() : TGraphicControl(new PaintedWidget<TShape>(*this))
{
    Widget()->setFocusPolicy(Qt::NoFocus);
}

void TShape::Paint(QPainter& painter) const
{
    // The outline lies on the shape's outermost pixels; the inside stays clear.
    painter.setPen(QPen(ToQColor(penColor_), 0));
    painter.setBrush(Qt::NoBrush);
    // The pen reaches one pixel past the rectangle's width and height. For a 10 by 6 widget the
    // rectangle is 9 by 5, so the outline ends in column 9 and row 5, still inside.
    painter.drawRect(Widget()->rect().adjusted(0, 0, -1, -1));
}

bool TShape::SetLayoutProperty(const QString& name, const LayoutValue& value)
{
    if (name == QLatin1String("Pen.Color")) {
        penColor_ = ColorFromName(value.AsName());
        Changed();
        return true;
    }
    // A shape here is always a rectangle with a clear inside.
    if (name == QLatin1String("Brush.Style") || name == QLatin1String("Shape")) {
        const QString& kind = value.AsName();
        // Nothing is stored: the accepted values describe what Paint draws anyway, and others fail
        // the layout.
        if (kind != QLatin1String("bsClear") && kind != QLatin1String("stRectangle"))
            throw rtl::EReadError(QStringLiteral("Forme non prise en charge : %1").arg(kind));
        return true;
    }
    return TGraphicControl::SetLayoutProperty(name, value);
}

}  // namespace vcl
