#include "platform/rtl/filenames.h"

#include <QDir>

namespace rtl {
namespace {

int LastSeparator(const QString& path) { return path.lastIndexOf(QLatin1Char('/')); }

}  // namespace

QString ExtractFilePath(const QString& path) { return path.left(LastSeparator(path) + 1); }

QString ExtractFileName(const QString& path) { return path.mid(LastSeparator(path) + 1); }

QString ExtractFileExt(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    // In "a.b/c" the point at 1 precedes the separator at 3: no extension.
    if (dot < 0 || LastSeparator(path) > dot)
        return QString();
    return path.mid(dot);
}

QString GetCurrentDir() { return QDir::currentPath(); }

}  // namespace rtl
