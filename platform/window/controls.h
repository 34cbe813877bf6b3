#pragma once
// The controls' common ground: components, controls and their events, as the system's code sees
// them.
//
// Contract kept for the system:
// - Left, Top, Width and Height are stored exactly as set, zero and negative values included,
//   and read back unchanged; a control with a zero or negative width or height shows nothing
//   and takes no mouse event. Positions are relative to the parent's client area; inside a
//   scroll box they are relative to its scrolled contents, which do not move as it scrolls.
// - Windowed controls (TWinControl: buttons, check boxes, scroll boxes, charts) lie above the
//   drawn ones (labels, images, shapes) of the same parent and take the mouse where they lie;
//   among each kind, a control made later lies above those made before it.
// - Mouse events reach a control by the platform's rules (see mouse_router.h): X and Y are in
//   the control's own pixels and may lie outside it while the control holds the mouse.
// - Every event handler runs through Dispatch (application.h): an error that it raises ends the
//   handler and is shown in the application's error box; it never reaches Qt's event loop.
// - A control whose mouse events the layer routes (images, shapes, labels, the chart) receives
//   them through MouseDown, MouseMove and MouseUp; a subclass that handles the mouse itself
//   overrides them and calls the base first, so that the bound handler runs before it.

#include "platform/graphics/graphics.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vcl {

class TObject {
public:
    virtual ~TObject() = default;
};

class LayoutValue;

class TComponent : public TObject {
public:
    const QString& Name() const { return name_; }
    // Sets a property from the window's stored layout; false when the component has no such
    // property. Subclasses handle theirs and pass the rest to their base.
    virtual bool SetLayoutProperty(const QString&, const LayoutValue&) { return false; }
    void SetName(const QString& name) { name_ = name; }

private:
    QString name_;
};

enum TMouseButton { mbLeft, mbRight, mbMiddle };

// The keys and mouse buttons that are down at a mouse event, one bit each.
enum TShiftStateMember : std::uint8_t {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};

class TShiftState {
public:
    constexpr TShiftState() = default;
    constexpr TShiftState(std::uint8_t bits) : bits_(bits) {}
    constexpr bool Contains(TShiftStateMember member) const { return (bits_ & member) != 0; }
    constexpr std::uint8_t Bits() const { return bits_; }
    friend constexpr bool operator==(TShiftState a, TShiftState b) { return a.bits_ == b.bits_; }

private:
    std::uint8_t bits_ = 0;
};

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

enum TCursor { crDefault, crCross, crHandPoint };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Named colours as the layout writes them.
constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);
constexpr TColor clRed = RGBColor(255, 0, 0);
constexpr TColor clLime = RGBColor(0, 255, 0);
constexpr TColor clGreen = RGBColor(0, 128, 0);
constexpr TColor clBlue = RGBColor(0, 0, 255);
constexpr TColor clYellow = RGBColor(255, 255, 0);
constexpr TColor clSilver = RGBColor(192, 192, 192);
constexpr TColor clGray = RGBColor(128, 128, 128);
// The system colours, taken from the desktop's palette when a control is drawn.
constexpr TColor clBtnFace = -16777201;
constexpr TColor clWindowText = -16777208;
constexpr TColor clNone = 0x1FFFFFFF;
QColor ToQColor(TColor color);
// A colour as the layout names it (clRed, clBtnFace, ...); raises EReadError for an unknown name.
TColor ColorFromName(const QString& name);

struct TFont {
    QString Name = QStringLiteral("MS Sans Serif");
    int Height = 11;  // character height in pixels
    bool Bold = false;
    TColor Color = clWindowText;
    QFont ToQFont() const;
};

class TWinControl;

class TControl : public TComponent {
public:
    explicit TControl(QWidget* widget);
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    QWidget* Widget() const { return widget_; }
    // The control that a widget belongs to, or nullptr.
    static TControl* FromWidget(const QWidget* widget);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
    void SetTop(int value) { SetBounds(left_, value, width_, height_); }
    void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
    void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
    virtual void SetBounds(int left, int top, int width, int height);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    TWinControl* Parent() const { return parent_; }
    void SetParent(TWinControl* parent);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    TFont& Font() { return font_; }
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    TColor Color() const { return color_; }
    void SetColor(TColor color);
    void SetHint(const QString& hint);
    // The control's place in its form's tab order; -1 when it has none.
    int TabOrder() const { return tabOrder_; }
    void SetCursor(TCursor cursor);

    TNotifyEvent OnClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Whether the layer routes this control's mouse input (see mouse_router.h).
    virtual bool RoutesMouse() const { return false; }
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    // The mouse was taken from the control while it held it (a modal box opened): it ends any
    // drag that it had begun, as the button's release will not come to it.
    virtual void CancelMode() {}

    bool SetLayoutProperty(const QString& name, const LayoutValue& value) override;
    // Takes a component that the layout nests inside this control (a chart's series); false
    // when the control holds no such components.
    virtual bool AdoptComponent(TComponent*) { return false; }

protected:
    // Called after the caption, font or colour changed, for the subclass to show it.
    virtual void Changed();
    void ApplyGeometry();

private:
    QPointer<QWidget> widget_;
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    int tabOrder_ = -1;
    QString caption_;
    TFont font_;
    TColor color_ = clBtnFace;
};

class TWinControl : public TControl {
public:
    using TControl::TControl;
    // The widget into which child controls are placed.
    virtual QWidget* ClientWidget() const { return Widget(); }
    // A child's geometry or visibility changed.
    virtual void ChildChanged() {}
};

// A control drawn by the layer itself, whose mouse input the layer routes.
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    bool RoutesMouse() const override;
};

}  // namespace vcl
