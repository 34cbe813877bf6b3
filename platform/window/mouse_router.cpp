#include "platform/window/mouse_router.h"

#include "platform/window/forms.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>
#include <QWindow>

namespace vcl {
namespace {

QPointer<MouseRouter>& ActiveRouter()
{
    static QPointer<MouseRouter> router;
    return router;
}

// Buttons other than right and middle, extra ones included, count as left.
TMouseButton ButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
    }
}

}  // namespace

void CancelMouseCapture()
{
    if (MouseRouter* router = ActiveRouter())
        router->CancelCapture();
}

MouseRouter::MouseRouter(TForm& form) : form_(form) {}

void MouseRouter::CancelCapture()
{
    TControl* held = Capture();
    captureWidget_ = nullptr;
    clickWidget_ = nullptr;
    nativeSequence_ = false;
    if (held)
        held->CancelMode();
}

TControl* MouseRouter::Capture() const { return TControl::FromWidget(captureWidget_); }

TControl* MouseRouter::RoutedControlAt(const QPoint& windowPos) const
{
    QWidget* top = form_.Widget();
    // Climbs from the innermost child to the first widget that belongs to a control, and that
    // control decides. If it is not routed the search stops, so a routed parent does not take over
    // its mouse input.
    for (QWidget* widget = top->childAt(windowPos); widget && widget != top; widget = widget->parentWidget()) {
        if (TControl* control = TControl::FromWidget(widget))
            return control->RoutesMouse() ? control : nullptr;
    }
    return nullptr;
}

QPoint MouseRouter::LocalPos(const TControl& control, const QPoint& windowPos) const
{
    // While a control captures, the result can be negative or beyond its size.
    return control.Widget()->mapFrom(form_.Widget(), windowPos);
}

TShiftState MouseRouter::ShiftOf(const QMouseEvent& event, bool doubleClick) const
{
    std::uint8_t bits = 0;
    const Qt::KeyboardModifiers keys = event.modifiers();
    if (keys & Qt::ShiftModifier) bits |= ssShift;
    if (keys & Qt::AltModifier) bits |= ssAlt;
    if (keys & Qt::ControlModifier) bits |= ssCtrl;
    const Qt::MouseButtons buttons = event.buttons();
    if (buttons & Qt::LeftButton) bits |= ssLeft;
    if (buttons & Qt::RightButton) bits |= ssRight;
    if (buttons & Qt::MiddleButton) bits |= ssMiddle;
    if (doubleClick) bits |= ssDouble;
    return TShiftState(bits);
}

bool MouseRouter::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        ActiveRouter() = this;
        return Press(static_cast<QMouseEvent&>(*event));
    // Consumed for routed controls; in a native sequence Qt gets its own double click.
    case QEvent::MouseButtonDblClick:
        // The press before it has already been delivered with ssDouble.
        return !nativeSequence_;
    case QEvent::MouseMove:
        return Move(static_cast<QMouseEvent&>(*event));
    case QEvent::MouseButtonRelease:
        return Release(static_cast<QMouseEvent&>(*event));
    default:
        return false;
    }
}

bool MouseRouter::Press(QMouseEvent& event)
{
    const QPoint pos = event.position().toPoint();
    if (event.buttons() == event.button()) {
        // No other button is down: whatever an earlier sequence left (a release that never came)
        // is over.
        captureWidget_ = nullptr;
        clickWidget_ = nullptr;
        nativeSequence_ = false;
        qtPressed_ = {};
    }
    if (nativeSequence_)
        return false;
    TControl* target = captureWidget_ ? Capture() : RoutedControlAt(pos);
    if (!target) {
        if (captureWidget_)
            return true;
        nativeSequence_ = event.button() == Qt::LeftButton;
        qtPressed_ |= event.button();
        return false;
    }

    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool doubleClick = event.button() == lastButton_
        && event.timestamp() - lastTime_ < ulong(hints->mouseDoubleClickInterval())
        && (pos - lastPos_).manhattanLength() <= hints->startDragDistance();
    lastButton_ = doubleClick ? Qt::NoButton : event.button();
    lastTime_ = event.timestamp();
    lastPos_ = pos;

    if (event.button() == Qt::LeftButton) {
        captureWidget_ = target->Widget();
        clickWidget_ = target->Widget();
    }
    const QPoint local = LocalPos(*target, pos);
    target->MouseDown(ButtonOf(event.button()), ShiftOf(event, doubleClick), local.x(), local.y());
    return true;
}

bool MouseRouter::Move(QMouseEvent& event)
{
    if (nativeSequence_)
        return false;
    const QPoint pos = event.position().toPoint();
    TControl* target = captureWidget_ ? Capture() : RoutedControlAt(pos);
    if (target) {
        const QPoint local = LocalPos(*target, pos);
        target->MouseMove(ShiftOf(event, false), local.x(), local.y());
    }
    // Qt still sees the move, for cursors, hover and tooltips; the routed widgets ignore it.
    return false;
}

bool MouseRouter::Release(QMouseEvent& event)
{
    if (nativeSequence_) {
        if (event.buttons() == Qt::NoButton) {
            nativeSequence_ = false;
            qtPressed_ = {};
        }
        return false;
    }
    const bool qtPressed = qtPressed_ & event.button();
    qtPressed_ &= ~Qt::MouseButtons(event.button());
    const QPoint pos = event.position().toPoint();
    TControl* target = captureWidget_ ? Capture() : RoutedControlAt(pos);
    bool click = false;
    if (event.button() == Qt::LeftButton) {
        captureWidget_ = nullptr;
        click = target && clickWidget_ == target->Widget();
        clickWidget_ = nullptr;
    }
    if (!target)
        return false;
    const QPoint local = LocalPos(*target, pos);
    if (click && target->Widget()->rect().contains(local))
        target->Click();
    target->MouseUp(ButtonOf(event.button()), ShiftOf(event, false), local.x(), local.y());
    return !qtPressed;
}

}  // namespace vcl
