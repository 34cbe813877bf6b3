#pragma once
// File-name functions of the run-time library. Paths use "/" as the folder separator, the only
// one on this platform: ":" is an ordinary character of a name ("capture 12:30.bmp").

#include <QString>

namespace rtl {

// The path up to and including its last separator, or the empty text when it has none.
QString ExtractFilePath(const QString& path);
// The part of the path after its last separator (the whole path when it has none).
QString ExtractFileName(const QString& path);
// From the last "." to the end, the point included, when no separator follows that point;
// otherwise the empty text.
QString ExtractFileExt(const QString& path);
// The process's current folder, without a final separator (unless it is the root).
QString GetCurrentDir();

}  // namespace rtl
