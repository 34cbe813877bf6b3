/*
 * Tries the installed French locales, then one built by localedef, and accepts a locale only once
 * localeconv reports a comma.
 */
#include "comma_locale.h"

#include <QProcess>
#include <QTemporaryDir>
#include <clocale>
#include <cstring>

namespace {

bool DecimalPointIsComma() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

bool TryLocale(const char* name) { return std::setlocale(LC_NUMERIC, name) != nullptr && DecimalPointIsComma(); }

}  // namespace

bool UseCommaNumericLocale()
{
    if (TryLocale("fr_FR.UTF-8") || TryLocale("fr_FR.utf8") || TryLocale("fr_FR"))
        return true;
    // Static, so the compiled locale stays on disk until the process ends and not just until this
    // function returns.
    static QTemporaryDir folder;
    if (!folder.isValid())
        return false;
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {QStringLiteral("-i"), QStringLiteral("fr_FR"), QStringLiteral("-f"),
                                                  QStringLiteral("UTF-8"), folder.filePath(QStringLiteral("fr_FR.UTF-8"))});
    if (!localedef.waitForFinished(60000) || localedef.exitStatus() != QProcess::NormalExit)
        return false;
    // The C library looks at LOCPATH during setlocale, so it must be set before the last try.
    qputenv("LOCPATH", folder.path().toLocal8Bit());
    return TryLocale("fr_FR.UTF-8");
}
