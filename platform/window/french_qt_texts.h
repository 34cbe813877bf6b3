#pragma once
// The texts that Qt itself supplies (the picture dialog's labels, the buttons of message boxes
// and dialogs, context menus) come in French whatever the user's locale: Qt's own French
// translation, from its translations folder (Debian package qt6-translations-l10n). Numbers
// are not touched: their format still follows the locale.

namespace vcl {

// Installs the translation in the running Qt application; false (with a warning) when it is
// not installed, and Qt's texts then stay in English.
bool InstallFrenchQtTexts();

}  // namespace vcl
