#include "platform/graphics/resources.h"

#include "platform/rtl/exceptions.h"

#include <QDir>
#include <QFile>

namespace vcl {
namespace {

QString FindResource(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        const QString base = entry.section(QLatin1Char('.'), 0, 0);
        if (base.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return QString();
}

QByteArray ReadResource(const QString& folder, const QString& name)
{
    const QString path = FindResource(folder, name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw rtl::EResNotFound(QStringLiteral("Ressource %1 non trouvée").arg(name));
    return file.readAll();
}

}  // namespace

QByteArray ReadBitmapResource(const QString& name) { return ReadResource(QStringLiteral(":/bitmaps"), name); }
QByteArray ReadLayoutResource(const QString& name) { return ReadResource(QStringLiteral(":/layouts"), name); }
QString IconResourcePath(const QString& name) { return FindResource(QStringLiteral(":/icons"), name); }

}  // namespace vcl
