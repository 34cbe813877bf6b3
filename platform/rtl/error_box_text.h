#pragma once
// ErrorBoxText: the text that the application's error box shows for an error's message.
//
// Contract: the message followed by "." when its last character sorts after "." in the
// character codes (a letter, a digit, "é": one is added; ".", ")", a blank: none). The empty
// message stays empty.

#include <QString>

namespace rtl {

QString ErrorBoxText(const QString& message);

}  // namespace rtl
