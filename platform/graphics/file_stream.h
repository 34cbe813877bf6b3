#pragma once
// Reading a whole file, as the picture classes do before they decode it.
//
// Contract: the file's bytes, or rtl::EFOpenError with the platform's message: "Impossible
// d'ouvrir le fichier", a blank, the path in double quotes, a point, a blank and the system's
// description of the error (in the user's language).
// - Only a regular file is read: a folder is refused as EISDIR, a FIFO, device or socket at
//   once as ENXIO, without waiting for it.
// - At most the size that the file has when it is opened is read; a file that shrinks meanwhile
//   gives the bytes that it still held.
// - A name that holds U+FFFD, as Qt shows the bytes of a name that are not UTF-8, is refused as
//   EILSEQ: the file that it names is not the one that the user saw.

#include <QByteArray>
#include <QString>

namespace vcl {

QByteArray ReadWholeFile(const QString& path);

}  // namespace vcl
