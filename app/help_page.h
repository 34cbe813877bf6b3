#pragma once
// The help page, which "?" opens from the current folder.

#include <QString>

namespace orvanel {

// The help page's path in a folder: folder + "/" + "orvanel.htm", joined as they are.
QString HelpPagePath(const QString& folder);

}  // namespace orvanel
