#pragma once
// Message boxes and the text-entry dialog.
//
// Contract kept for the system:
// - MessageBox shows a modal box with the text, the caption, one OK button and the icon that the
//   flags name (MB_ICONERROR, MB_ICONEXCLAMATION, MB_ICONINFORMATION); it returns IDOK when closed.
// - InputQuery shows a modal dialog titled by the caption, with the prompt above an edit field
//   that holds the text (at most 255 characters), a default button "OK" and a cancel button
//   "Annuler". It returns true when closed with "OK", the text then holding what was typed;
//   false when closed any other way (Escape, the close box, "Annuler"), the text unchanged.

#include <QString>

namespace vcl {

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONEXCLAMATION = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1;
constexpr int kInputQueryMaxLength = 255;

int ShowMessageBox(const QString& text, const QString& caption, unsigned flags);
bool InputQuery(const QString& caption, const QString& prompt, QString& value);

}  // namespace vcl
