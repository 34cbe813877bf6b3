#include "platform/window/french_qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <QtGlobal>

namespace vcl {

bool InstallFrenchQtTexts()
{
    // Owned by the application, so that it lives exactly as long as the texts it translates.
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QStringLiteral("qtbase_fr"), folder) || !QCoreApplication::installTranslator(translator)) {
        qWarning("Qt's French translation (qtbase_fr) was not found in %s: Qt's own texts stay in English",
                 qUtf8Printable(folder));
        delete translator;
        return false;
    }
    return true;
}

}  // namespace vcl
