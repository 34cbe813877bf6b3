#pragma once
// The program's window for the benchmarks, as main() makes it, on the platform that the
// benchmark's main started (offscreen unless another is asked for), and an opening through its
// "Ouvrir" button with the dialog answered through the modal seam.

#include "app/form1.h"

#include <QString>

namespace bench {

// The window, created and shown at the first call; it lives until the process ends.
orvanel::TForm1& MainWindow();

// Clicks "Ouvrir", chooses the file in the picture dialog as a user would, and returns once the
// opening has ended and the window has repainted. Returns the text of any box that the opening
// showed (an error), or an empty text.
QString OpenThroughButton(orvanel::TForm1& form, const QString& path);

}  // namespace bench
