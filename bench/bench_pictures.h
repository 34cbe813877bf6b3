#pragma once
// Pictures that the benchmarks make for themselves: camera-like colour pixels, the same pixels as
// a JPEG file and as a 24-bit bitmap file, and files written for the run.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace bench {

// A smooth gradient with some noise, top row first, bytes blue, green, red: about what a camera
// gives, so that a JPEG of it decodes at a camera picture's speed.
std::vector<std::uint8_t> CameraPixels(int width, int height);
// Those pixels as a JPEG file at quality 90, made once per size for the run.
const QByteArray& CameraJpeg(int width, int height);
// Those pixels as a bottom-up 24-bit bitmap file, made once per size for the run.
const QByteArray& CameraBitmapFile(int width, int height);

// Writes the bytes under the name into a folder of its own in the run's folder (removed when the
// process ends) and returns the full path.
QString WriteRunFile(const QString& name, const QByteArray& bytes);

}  // namespace bench
