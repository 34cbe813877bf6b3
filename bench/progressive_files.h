#pragma once
// Progressive JPEG files at the picture bound, for the benchmarks and the measuring mode.

#include <QByteArray>

namespace bench {

// A file of a few kilobytes that declares a greyscale picture of width × height and holds
// `scans` scans, whose data runs out at once: each scan still makes libjpeg walk every block.
QByteArray ManyScansGreyJpeg(int width, int height, int scans);
// The same small file with its one baseline scan: a plain decode of a file of that size.
QByteArray OneScanGreyJpeg(int width, int height);
// The camera pixels as a progressive 4:4:4 file (three full-size components), at quality 90.
QByteArray ProgressiveFullChromaJpeg(int width, int height);
// The camera pixels as inks, a progressive CMYK file: four full-size components, the most
// memory that a picture of that size can take.
QByteArray ProgressiveCmykJpeg(int width, int height);

}  // namespace bench
