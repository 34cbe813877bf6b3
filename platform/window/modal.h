#pragma once
// Modal dialogs and boxes, and the seam through which tests answer them.
//
// Every modal dialog of the layer (message boxes, the text-entry dialog, the picture-open
// dialog) runs through ExecModal. A test installs an answerer: it is called with the dialog once
// the dialog is shown and its modal loop runs, and it answers the dialog the way a user would
// (types into it, presses one of its buttons, closes it). Without an answerer the dialog waits
// for the user.

#include <QDialog>
#include <functional>

namespace vcl {

using ModalAnswerer = std::function<void(QDialog& dialog)>;

// Installs the answerer; returns the one installed before.
ModalAnswerer SetModalAnswerer(ModalAnswerer answerer);
// Shows the dialog modally and returns its result (QDialog::Accepted, Rejected, or the button).
int ExecModal(QDialog& dialog);

}  // namespace vcl
