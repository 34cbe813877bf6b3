#pragma once
// A measuring mode of the benchmark executable, for the memory that an opening takes, read from
// outside with GNU time -v ("Maximum resident set size"):
//
//   orvanel-bench --open-once --write-camera-jpeg FILE   writes the 6000 x 4000 camera JPEG
//   orvanel-bench --open-once --write-camera-bitmap FILE the same pixels as a 24-bit bitmap
//   orvanel-bench --open-once --write-progressive-jpeg FILE
//                       writes the camera picture at 10000 x 10000, progressive 4:4:4
//   orvanel-bench --open-once --write-progressive-cmyk-jpeg FILE
//                       the same as a progressive CMYK file
//   orvanel-bench --open-once                            starts the window, opens nothing
//   orvanel-bench --open-once FILE...                    starts the window, opens each FILE once
//
// The second gives the program's size at rest, the third its peak with the openings; each also
// prints the process's own high-water mark (VmHWM) and the time of each opening, as
// "opening N: T ms". The window idles for kIdleBeforeFirstClickMs before the first opening.

namespace bench {

constexpr const char* kOpenOnceOption = "--open-once";
constexpr int kIdleBeforeFirstClickMs = 250;

int OpenOnce(int argc, char** argv);

}  // namespace bench
