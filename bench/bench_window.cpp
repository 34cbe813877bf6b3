/*
 * Drives the real window for the benchmarks. MainWindow creates and shows it once, and
 * OpenThroughButton clicks its button while an installed answerer fills in the file dialog and
 * collects error texts. The click runs the whole opening before it returns, so the answerer must
 * be in place beforehand.
 */
#include "bench_window.h"

#include "app/opening.h"
#include "platform/window/application.h"
#include "platform/window/modal.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace bench {
namespace {

void ChooseFile(QFileDialog& files, const QString& path)
{
    auto* edit = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* buttons = files.findChild<QDialogButtonBox*>();
    QPushButton* open = buttons ? buttons->button(QDialogButtonBox::Open) : nullptr;
    if (!edit || !open) {
        // Cancelling makes comopenClick return before it touches picfile, which OpenThroughButton
        // compares with the path afterwards.
        files.reject();
        return;
    }
    // As the tests choose a file: the name in the name field, replacing what the dialog had
    // preselected (the previous choice), then "Open".
    files.selectFile(path);
    edit->setText(path);
    open->click();
}

}  // namespace

orvanel::TForm1& MainWindow()
{
    if (!orvanel::Form1) {
        vcl::Application->Initialize();
        vcl::Application->SetTitle(QStringLiteral("Orvanel"));
        vcl::Application->CreateForm(orvanel::Form1);
        orvanel::Form1->Show();
        QWindow* window = orvanel::Form1->Widget()->windowHandle();
        // Exposure arrives as an event, so messages are pumped until it comes; the limit of 1000
        // passes ends the wait on a platform that never reports it.
        for (int pass = 0; window && !window->isExposed() && pass < 1000; ++pass)
            vcl::Application->ProcessMessages();
        vcl::Application->ProcessMessages();
    }
    return *orvanel::Form1;
}

QString OpenThroughButton(orvanel::TForm1& form, const QString& path)
{
    QString error;
    // The lambda refers to local variables, so the previous answerer has to be back before this
    // function returns.
    const vcl::ModalAnswerer before = vcl::SetModalAnswerer([&](QDialog& dialog) {
        if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
            ChooseFile(*files, path);
            return;
        }
        if (auto* box = qobject_cast<QMessageBox*>(&dialog))
            error = box->text();
        else
            error = dialog.windowTitle();
        // Closes any box other than the file dialog; left open, it would block the click for ever.
        dialog.reject();
    });
    static_cast<QPushButton*>(form.comopen->Widget())->click();
    // The repaint that shows the grey strip and the new curve.
    vcl::Application->ProcessMessages();
    // Restored only after the message pass, so a box raised during the repaint is answered as
    // well.
    vcl::SetModalAnswerer(before);
    if (error.isEmpty() && orvanel::picfile != path)
        error = QStringLiteral("the dialog chose %1").arg(orvanel::picfile);
    return error;
}

}  // namespace bench
