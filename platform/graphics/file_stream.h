#pragma once
// Reading a whole file, as the picture classes do before they decode it.
//
// Contract: the file's bytes, or rtl::EFOpenError with the platform's message: "Impossible
// d'ouvrir le fichier", a blank, the path in double quotes, a point, a blank and the system's
// description of the error (in the user's language).

#include <QByteArray>
#include <QString>

namespace vcl {

QByteArray ReadWholeFile(const QString& path);

}  // namespace vcl
