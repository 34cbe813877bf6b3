#include "tests/support/main_window.h"

#include "app/opening.h"
#include "export/spreadsheet_export.h"
#include "platform/window/application.h"
#include "platform/window/modal.h"
#include "spectrum/band_selection.h"
#include "spectrum/calibration.h"
#include "spectrum/profile.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <gtest/gtest.h>

namespace orvtest {
namespace {

QWindow& WindowOf(vcl::TControl& control)
{
    // Qt gives a widget's window a handle only once the native window exists, so the form must
    // have been shown first.
    QWindow* window = control.Widget()->window()->windowHandle();
    if (!window)
        throw std::logic_error("the control's form has no native window");
    return *window;
}

QPoint InWindow(vcl::TControl& control, QPoint local)
{
    return control.Widget()->mapTo(control.Widget()->window(), local);
}

// The folder the test program started in; the picture dialog moves the current folder.
const QString startFolder = QDir::currentPath();

// The window of an earlier test goes, and the program's own variables take the values they have
// when it starts (zero: static storage); FormCreate then sets those it sets. A variable added
// to the program belongs here too.
void ResetProgram()
{
    // A main window closed by an earlier test asked the application to end, and every modal
    // loop opened since returns at once; a turn of the application's loop that ends by itself
    // takes that request back, as a new program has none.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    vcl::Application->DestroyForms();
    orvanel::Form1 = nullptr;
    orvanel::ReleaseSpreadsheet();
    std::fill(std::begin(orvanel::tab), std::end(orvanel::tab), 0.0f);
    orvanel::x1 = 0;
    orvanel::y1 = 0;
    orvanel::blacklevel = 0;
    orvanel::progdir.clear();
    orvanel::picfile.clear();
    orvanel::picwidth = 0;
    orvanel::picheight = 0;
    orvanel::firstline = false;
    orvanel::nocalib = false;
    orvanel::pos1 = orvanel::lambda1 = orvanel::pos2 = orvanel::lambda2 = 0;
    orvanel::slope = 0;
    orvanel::intercept = 0;
    QDir::setCurrent(startFolder);
}

}  // namespace

orvanel::TForm1& StartMainWindow()
{
    ResetProgram();
    vcl::Application->Initialize();
    vcl::Application->SetTitle(QStringLiteral("Orvanel"));
    vcl::Application->CreateForm(orvanel::Form1);
    orvanel::Form1->Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(orvanel::Form1->Widget()));
    // The pointer starts outside the window: where an earlier test's window left it, a test's
    // first move would be no move at all.
    QTest::mouseMove(orvanel::Form1->Widget()->windowHandle(), QPoint(-1, -1));
    return *orvanel::Form1;
}

void MousePress(vcl::TControl& control, QPoint local, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    QTest::mousePress(&WindowOf(control), button, keys, InWindow(control, local));
}

void MouseMove(vcl::TControl& control, QPoint local) { QTest::mouseMove(&WindowOf(control), InWindow(control, local)); }

void MouseRelease(vcl::TControl& control, QPoint local, Qt::MouseButton button, Qt::KeyboardModifiers keys)
{
    QTest::mouseRelease(&WindowOf(control), button, keys, InWindow(control, local));
}

void MouseClick(vcl::TControl& control, QPoint local, Qt::MouseButton button)
{
    MousePress(control, local, button);
    MouseRelease(control, local, button);
}

void MouseDrag(vcl::TControl& control, QPoint from, QPoint to)
{
    MousePress(control, from, Qt::LeftButton);
    MouseMove(control, to);
    MouseRelease(control, to, Qt::LeftButton);
}

ModalScript::ModalScript()
{
    // The callback holds this object's address, so the script must stay in place while installed
    // and the destructor has to remove it.
    vcl::SetModalAnswerer([this](QDialog& dialog) {
        ShownDialog shown{dialog.windowTitle(), QString(), 0};
        if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
            shown.text = box->text();
            shown.icon = box->icon();
        } else if (auto* label = dialog.findChild<QLabel*>()) {
            shown.text = label->text();
        }
        // Recorded before any answer runs, so unexpected dialogs are listed too.
        shown_.push_back(shown);
        if (answers_.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << shown.title.toStdString() << ": " << shown.text.toStdString();
            dialog.reject();
            return;
        }
        // Taken off the queue before it runs: should the answer itself open a dialog, that one
        // finds the next answer in front.
        Answer answer = std::move(answers_.front());
        answers_.pop_front();
        answer(dialog);
        // An answer that did not close its dialog (it failed, or met another kind of dialog)
        // must not leave the test waiting in the dialog's modal loop.
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the answer left the dialog open: " << shown.title.toStdString() << ": " << shown.text.toStdString();
            dialog.reject();
        }
    });
}

ModalScript::~ModalScript()
{
    vcl::SetModalAnswerer(nullptr);
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " dialog(s) expected but never shown";
}

ModalScript& ModalScript::Then(Answer answer)
{
    answers_.push_back(std::move(answer));
    return *this;
}

ModalScript::Answer ModalScript::PressOk()
{
    // A failed ASSERT only leaves this lambda; the answerer then finds the dialog still open and
    // rejects it.
    return [](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        ASSERT_NE(box, nullptr);
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        ok->click();
    };
}

ModalScript::Answer ModalScript::Type(const QString& text)
{
    // The text is captured by value because the answer runs later, when the caller's string may be
    // gone.
    return [text](QDialog& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        // Selected first, so that the typed text replaces any preset value.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

ModalScript::Answer ModalScript::Cancel()
{
    // Escape makes a QDialog reject itself, so this answer suits any kind of dialog that keeps
    // Qt's default handling.
    return [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
}

ModalScript::Answer ModalScript::ChooseFile(const QString& path)
{
    return [path](QDialog& dialog) {
        auto* files = qobject_cast<QFileDialog*>(&dialog);
        ASSERT_NE(files, nullptr);
        // This is the object name of the field in Qt's own file dialog; a native system dialog has
        // no such child.
        auto* edit = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        // Chosen as a user would: the name in the file name field, which replaces what the
        // dialog had preselected, then "Open".
        files->selectFile(path);
        edit->setText(path);
        auto* buttons = files->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QPushButton* open = buttons->button(QDialogButtonBox::Open);
        ASSERT_NE(open, nullptr);
        open->click();
    };
}

ModalScript::Answer ModalScript::After(std::function<void()> input, Answer answer)
{
    return [input = std::move(input), answer = std::move(answer)](QDialog& dialog) {
        input();
        QCoreApplication::processEvents();
        answer(dialog);
    };
}

// Gives an empty string when the variable is not set.
QString SourceDir() { return qEnvironmentVariable("ORVANEL_SOURCE_DIR"); }

}  // namespace orvtest
