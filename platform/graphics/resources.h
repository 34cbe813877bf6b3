#pragma once
// The program's own resources, compiled into it: bitmaps under ":/bitmaps/", window layouts
// under ":/layouts/", icons under ":/icons/". Names match without regard to case, as resource
// names do on the platform.
//
// Contract: the resource's bytes, or rtl::EResNotFound "Ressource %s non trouvée" with the name
// as asked for.

#include <QByteArray>
#include <QString>

namespace vcl {

QByteArray ReadBitmapResource(const QString& name);
QByteArray ReadLayoutResource(const QString& name);
// The path of an icon resource for Qt's readers, or an empty text when there is none.
QString IconResourcePath(const QString& name);

}  // namespace vcl
