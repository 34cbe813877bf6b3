#pragma once
// The platform's mouse rules over Qt's.
//
// Qt gives every press an implicit grab: the widget pressed gets every event until all buttons
// are up. The platform instead captures the mouse only on a left press, for the control pressed,
// until the left button is released; a right or middle press captures nothing, so the events
// after it go to whatever control lies under the pointer. The router sits on the form's window,
// before Qt picks a receiver, and delivers each mouse event of the controls whose input the layer
// routes (TControl::RoutesMouse) by the platform's rules:
// - target: the capturing control, else the topmost routed control under the pointer (controls
//   that lie above others, such as shapes over an image, take the mouse where they lie);
// - shift state: the modifier keys and the buttons down at the event: a press includes the
//   button just pressed, a release no longer includes the one released; the second press of a
//   double click carries ssDouble;
// - a left press on a routed control captures for it (before its handler runs); the left
//   button's release ends the capture; a release on the control that the left button pressed,
//   with the pointer inside it, is also a click (before the release's handler runs);
// - the capture ends with the button: a modal box or dialog opening cancels it (the release
//   then goes to the box), and the control that held it drops any drag (CancelMode); a press
//   with no other button down starts afresh, whatever an earlier sequence left;
// - presses and releases for routed controls are consumed; moves still reach Qt, so that
//   cursors and tooltips work. A left press over another widget (a button, the check box, a
//   scroll bar) goes to Qt, and so does everything until all buttons are up again: that widget
//   holds the mouse, as the platform's windowed controls do. A right or middle press there
//   goes to Qt and captures nothing: the moves and the release after it are routed by where
//   they land, and the release also reaches Qt, which ends its own grab with it.

#include "platform/window/controls.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;

namespace vcl {

class TForm;

class MouseRouter : public QObject {
public:
    explicit MouseRouter(TForm& form);
    void CancelCapture();
    TControl* Capture() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TControl* RoutedControlAt(const QPoint& windowPos) const;
    bool Press(QMouseEvent& event);
    bool Move(QMouseEvent& event);
    bool Release(QMouseEvent& event);
    TShiftState ShiftOf(const QMouseEvent& event, bool doubleClick) const;
    QPoint LocalPos(const TControl& control, const QPoint& windowPos) const;

    TForm& form_;
    QPointer<QWidget> captureWidget_;
    QPointer<QWidget> clickWidget_;  // where the left button went down, for the click
    bool nativeSequence_ = false;     // a left press on one of Qt's own widgets holds the mouse
    Qt::MouseButtons qtPressed_;      // the buttons whose press went to Qt

    // The previous press, to tell a double click.
    Qt::MouseButton lastButton_ = Qt::NoButton;
    ulong lastTime_ = 0;
    QPoint lastPos_;
};

// The router of the form whose window received the last mouse event (for Dispatch's capture
// cancel).
void CancelMouseCapture();

}  // namespace vcl
