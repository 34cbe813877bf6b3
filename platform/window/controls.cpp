#include "platform/window/controls.h"

#include "platform/window/application.h"
#include "platform/window/layout_value.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QVariant>

namespace vcl {
namespace {

const char kControlProperty[] = "vclControl";

}  // namespace

// The system colours must be tested first, because their negative values are not channel bytes:
// clBtnFace, -16777201, would split into red 15, green 0, blue 0. Other values hold red in the
// lowest byte, so 0x0000FF gives pure red.
QColor ToQColor(TColor color)
{
    if (color == clBtnFace)
        return QApplication::palette().color(QPalette::Button);
    if (color == clWindowText)
        return QApplication::palette().color(QPalette::WindowText);
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

QFont TFont::ToQFont() const
{
    QFont font(Name);
    font.setPixelSize(Height);
    font.setBold(Bold);
    return font;
}

TControl::TControl(QWidget* widget) : widget_(widget)
{
    // The widget carries its control's address as a number in a dynamic property, which FromWidget
    // turns back into a pointer. The widget must not be null.
    widget_->setProperty(kControlProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    // Without tracking, Qt reports moves only while a button is held down.
    widget_->setMouseTracking(true);
    widget_->setFont(font_.ToQFont());
}

TControl::~TControl()
{
    // The pointer is a QPointer, so it is null here if Qt has already deleted the widget, for
    // example along with its parent widget. Otherwise the control deletes it, first removing the
    // property so that FromWidget cannot return a half-destroyed control.
    if (widget_) {
        widget_->setProperty(kControlProperty, QVariant());
        delete widget_.data();
    }
}

TControl* TControl::FromWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    // A widget that never had the property, or had it removed, gives an invalid variant and so
    // nullptr.
    const QVariant value = widget->property(kControlProperty);
    return value.isValid() ? reinterpret_cast<TControl*>(value.value<quintptr>()) : nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height)
{
    // Stored without clamping, so that the values read back as set: a width of -5 stays -5 here,
    // while ApplyGeometry gives the widget width 0 and hides it.
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    ApplyGeometry();
}

void TControl::ApplyGeometry()
{
    // Qt has no negative sizes: a control without area is hidden and so takes no mouse event.
    if (!parent_) {
        // A window of its own: its size is its client area's, and it is shown by its owner.
        widget_->resize(std::max(width_, 0), std::max(height_, 0));
        return;
    }
    const bool hasArea = width_ > 0 && height_ > 0;
    widget_->setGeometry(left_, top_, std::max(width_, 0), std::max(height_, 0));
    // visible_ itself is left alone, so a control whose width goes from 0 back to 40 reappears
    // without another SetVisible.
    widget_->setVisible(visible_ && hasArea);
    // Comes last, so that the parent sees the child's final geometry and visibility.
    parent_->ChildChanged();
}

void TControl::SetVisible(bool visible)
{
    visible_ = visible;
    ApplyGeometry();
}

void TControl::SetParent(TWinControl* parent)
{
    parent_ = parent;
    widget_->setParent(parent ? parent->ClientWidget() : nullptr);
    if (parent && !dynamic_cast<TWinControl*>(this)) {
        // Drawn controls lie below the windowed ones of the same parent, whatever their order:
        // a new one goes just under the lowest windowed control, above the drawn ones before it.
        for (QObject* sibling : widget_->parentWidget()->children()) {
            auto* widget = qobject_cast<QWidget*>(sibling);
            if (dynamic_cast<TWinControl*>(FromWidget(widget))) {
                widget_->stackUnder(widget);
                break;
            }
        }
    }
    ApplyGeometry();
}

void TControl::SetCaption(const QString& caption)
{
    caption_ = caption;
    Changed();
}

void TControl::SetFont(const TFont& font)
{
    font_ = font;
    widget_->setFont(font_.ToQFont());
    Changed();
}

void TControl::SetColor(TColor color)
{
    color_ = color;
    Changed();
}

void TControl::SetHint(const QString& hint) { widget_->setToolTip(hint); }

void TControl::SetCursor(TCursor cursor)
{
    switch (cursor) {
    case crCross: widget_->setCursor(Qt::CrossCursor); break;
    case crHandPoint: widget_->setCursor(Qt::PointingHandCursor); break;
    case crDefault: widget_->unsetCursor(); break;
    }
}

void TControl::Changed() { widget_->update(); }

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    // Calling an empty std::function would throw, so an unbound event is skipped; the other event
    // methods do the same.
    if (OnMouseDown)
        Dispatch([&] { OnMouseDown(this, button, shift, x, y); });
}

void TControl::MouseMove(TShiftState shift, int x, int y)
{
    if (OnMouseMove)
        Dispatch([&] { OnMouseMove(this, shift, x, y); });
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (OnMouseUp)
        Dispatch([&] { OnMouseUp(this, button, shift, x, y); });
}

void TControl::Click()
{
    if (OnClick)
        Dispatch([&] { OnClick(this); });
}

bool TGraphicControl::RoutesMouse() const { return true; }

// Returns true once a name is recognised, even if nothing is done with it, and false for an
// unknown name so that the caller can tell. Bounds takes left, top, width and height in that
// order.
bool TControl::SetLayoutProperty(const QString& name, const LayoutValue& value)
{
    if (name == QLatin1String("Bounds")) {
        const auto& items = value.AsList();
        if (items.size() != 4)
            throw rtl::EReadError(QStringLiteral("Bounds : quatre nombres attendus"));
        SetBounds(items[0].AsInt(), items[1].AsInt(), items[2].AsInt(), items[3].AsInt());
    } else if (name == QLatin1String("Visible")) {
        SetVisible(value.AsBool());
    } else if (name == QLatin1String("Caption")) {
        SetCaption(value.AsText());
    } else if (name == QLatin1String("Hint")) {
        SetHint(value.AsText());
    } else if (name == QLatin1String("TabOrder")) {
        tabOrder_ = value.AsInt();
    } else if (name == QLatin1String("ShowHint")) {
        // Tooltips show whenever a hint is set.
    } else if (name == QLatin1String("Color")) {
        SetColor(ColorFromName(value.AsName()));
    } else if (name == QLatin1String("Cursor")) {
        const QString& cursor = value.AsName();
        // An unknown cursor name falls back to crDefault, whereas an unknown colour name raises an
        // error.
        SetCursor(cursor == QLatin1String("crCross")       ? crCross
                      : cursor == QLatin1String("crHandPoint") ? crHandPoint
                                                               : crDefault);
    } else if (name == QLatin1String("Font.Name")) {
        // Each font property changes one field of a copy and passes the whole font to SetFont, so
        // the other fields survive in any order of properties and the widget is updated.
        TFont font = font_;
        font.Name = value.AsText();
        SetFont(font);
    } else if (name == QLatin1String("Font.Height")) {
        TFont font = font_;
        font.Height = value.AsInt();
        SetFont(font);
    } else if (name == QLatin1String("Font.Bold")) {
        TFont font = font_;
        font.Bold = value.AsBool();
        SetFont(font);
    } else if (name == QLatin1String("Font.Color")) {
        TFont font = font_;
        font.Color = ColorFromName(value.AsName());
        SetFont(font);
    } else {
        return false;
    }
    return true;
}

TColor ColorFromName(const QString& name)
{
    static const std::pair<const char*, TColor> names[] = {
        {"clBlack", clBlack}, {"clWhite", clWhite},   {"clRed", clRed},       {"clLime", clLime},
        {"clGreen", clGreen}, {"clBlue", clBlue},     {"clYellow", clYellow}, {"clSilver", clSilver},
        {"clGray", clGray},   {"clBtnFace", clBtnFace}, {"clWindowText", clWindowText}, {"clNone", clNone},
    };
    // The match is exact, including case.
    for (const auto& [known, color] : names) {
        if (name == QLatin1String(known))
            return color;
    }
    throw rtl::EReadError(QStringLiteral("Couleur inconnue : %1").arg(name));
}

}  // namespace vcl
