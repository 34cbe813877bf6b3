#pragma once
// Modal dialogs and boxes, and the seam through which tests answer them.
//
// Every modal dialog of the layer (message boxes, the text-entry dialog, the picture-open
// dialog) runs through ExecModal; opening one cancels the mouse capture (see mouse_router.h).
// A test installs an answerer: it is called with the dialog once the dialog is shown and its
// modal loop runs, and it answers the dialog the way a user would (types into it, presses one of
// its buttons, closes it). Input that the answerer sends to another window before answering
// meets that window blocked by the dialog, as a user's does: a test plays so a mouse button let
// go while the box is open. Without an answerer the dialog waits for the user.

#include <QDialog>
#include <functional>

namespace vcl {

using ModalAnswerer = std::function<void(QDialog& dialog)>;

// Installs the answerer; returns the one installed before.
ModalAnswerer SetModalAnswerer(ModalAnswerer answerer);
// Shows the dialog modally and returns its result (QDialog::Accepted, Rejected, or the button).
int ExecModal(QDialog& dialog);
// How many modal dialogs and boxes have run since the start (the chart uses it to tell whether a
// press's handler took the mouse away).
int ModalRunCount();

}  // namespace vcl
