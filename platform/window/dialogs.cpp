/*
 * Builds the message box and the text-entry dialog on the stack and runs each through ExecModal,
 * which returns once the dialog is closed. Widgets made with new belong to the dialog and are
 * destroyed with it.
 */
#include "platform/window/dialogs.h"

#include "platform/window/modal.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace vcl {

int ShowMessageBox(const QString& text, const QString& caption, unsigned flags)
{
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // The icon is a number in bits 4 to 7, not a set of separate flags: 0x30 is the exclamation
    // icon, although it contains the bits of 0x10 and 0x20. So the masked value is compared whole.
    switch (flags & 0xF0) {
    case MB_ICONERROR: icon = QMessageBox::Critical; break;
    case MB_ICONQUESTION: icon = QMessageBox::Question; break;
    case MB_ICONEXCLAMATION: icon = QMessageBox::Warning; break;
    case MB_ICONINFORMATION: icon = QMessageBox::Information; break;
    default: break;
    }
    QMessageBox box(icon, caption, text, QMessageBox::Ok);
    // Keeps Qt from interpreting text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    ExecModal(box);
    return IDOK;
}

bool InputQuery(const QString& caption, const QString& prompt, QString& value)
{
    QDialog dialog;
    dialog.setWindowTitle(caption);
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(prompt, &dialog);
    label->setTextFormat(Qt::PlainText);
    auto* edit = new QLineEdit(value, &dialog);
    // Also cuts an initial value longer than the limit.
    edit->setMaxLength(kInputQueryMaxLength);
    label->setBuddy(edit);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(buttons);
    edit->selectAll();
    edit->setFocus();

    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    // Written only after acceptance, so cancelling leaves the caller's text as it was.
    value = edit->text();
    return true;
}

}  // namespace vcl
