#pragma once
// The memory of large pictures.
//
// A camera picture (72 MB in 24 bits for 6000 x 4000 pixels) is written once from top to bottom
// as it is decoded or converted. Taking fresh memory for it from the system four kilobytes at a
// time costs as much as half a JPEG decode (every page is faulted in and cleared), and giving it
// back as much again. So the pixels of a large picture live in memory mapped for them alone, in
// large pages where the system grants them, and the memory of the last large picture released
// is kept as a spare for the next picture of the same size: an opening releases the previous
// working copy just before it needs one of the same size.
//
// The first opening of a size finds no such spare: the decoded picture takes fresh memory, and
// its working copy will need as much. So a picture that finds no spare of its size, when no
// picture of that size is held (one of them would go first and serve), has one of that size
// made ready beside it, and a helper thread faults in the pages of both (the kernel clears
// them) while the program writes the first. The helper touches no pixel: the program's own work
// stays on its thread.
//
// Contract:
// - MapImage gives an image whose rows are bytesPerLine apart, with its pixel bytes not set
//   (as QImage's own constructor leaves them), or a null image when the system refuses the
//   memory. The memory goes back when the image's last copy goes.
// - A picture that finds no spare of its size, while no other of its size is held, leaves one of
//   that size as the spare, replacing any other; until a picture takes it, a picture released
//   does not replace it.
// - At most one spare is kept; ReleaseSpare gives it back to the system.

#include <QImage>
#include <cstddef>

namespace vcl {

// Pictures of at least this many bytes are worth memory of their own.
constexpr std::size_t kLargePictureBytes = std::size_t(8) << 20;

QImage MapImage(int width, int height, QImage::Format format, qsizetype bytesPerLine);
void ReleaseSpare();
// The length of the spare kept, 0 when there is none.
std::size_t SpareBytes();

}  // namespace vcl
