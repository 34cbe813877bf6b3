#pragma once
// The program's window for the tests: created as the program creates it, on the offscreen
// platform, and driven with real mouse events through its native window.

#include "app/form1.h"
#include "tests/support/qt_printers.h"

#include <QDialog>
#include <QPoint>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace orvtest {

// Starts the window as main() does (application title, the form from its layout, FormCreate)
// and shows it. The window lives until the test process ends.
orvanel::TForm1& StartMainWindow();

// Mouse events at a point given in the control's own pixels (it may lie outside the control).
void MousePress(vcl::TControl& control, QPoint local, Qt::MouseButton button, Qt::KeyboardModifiers keys = {});
void MouseMove(vcl::TControl& control, QPoint local);
void MouseRelease(vcl::TControl& control, QPoint local, Qt::MouseButton button, Qt::KeyboardModifiers keys = {});
// A press and release at one point.
void MouseClick(vcl::TControl& control, QPoint local, Qt::MouseButton button = Qt::LeftButton);
// A left drag from one point to another, with one move at the end point.
void MouseDrag(vcl::TControl& control, QPoint from, QPoint to);

// What a modal dialog or box showed.
struct ShownDialog {
    QString title;
    QString text;  // a message box's text, or a text-entry dialog's prompt
    int icon = 0;  // QMessageBox::Icon
};

// Answers the modal dialogs that open while it lives, in order, and records them. Each answer
// acts on the dialog as a user would; a dialog beyond the answers given is closed with Escape
// and fails the test.
class ModalScript {
public:
    using Answer = std::function<void(QDialog&)>;
    ModalScript();
    ~ModalScript();
    ModalScript& Then(Answer answer);
    const std::vector<ShownDialog>& Shown() const { return shown_; }

    // Answers for the common dialogs.
    static Answer PressOk();                   // a message box's OK
    static Answer Type(const QString& text);   // type into the text-entry dialog, then OK
    static Answer Cancel();                    // Escape
    static Answer ChooseFile(const QString& path);  // the picture dialog: the path typed, then open
    // What a user does while the dialog is open (lets go of a mouse button over the window
    // behind it), then the answer.
    static Answer After(std::function<void()> input, Answer answer);

private:
    std::deque<Answer> answers_;
    std::vector<ShownDialog> shown_;
};

// The folder of the project's sources, for fixtures that live there.
QString SourceDir();

}  // namespace orvtest
