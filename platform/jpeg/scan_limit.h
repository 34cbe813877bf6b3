#pragma once
// The bound on the work of a progressive file's scans.
//
// Each scan makes libjpeg walk every block of the components that it holds, even when it holds
// no data, so a small file of many scans over a large declared picture costs minutes. The work
// is counted in blocks walked, scan by scan, as each scan starts; a decoding whose scans would
// walk more than kMaxScanBlocks blocks, or that reaches more than kMaxScans scans, is stopped as
// the error kErrTooManyScans before the scan is decoded.

#include "platform/graphics/graphics.h"
#include "platform/jpeg/jpeg_error.h"

#include <cstdint>

namespace jpeg {

// Twenty scans of each of three full-size components of the largest picture: what cameras and
// common encoders write (about ten scans, at most twenty) still opens at the largest size.
constexpr std::int64_t kMaxScanBlocks = 20 * 3 * (vcl::kMaxPicturePixels / 64);

// libjpeg's progress monitor, with the count of one decoding.
struct ScanLimit {
    jpeg_progress_mgr pub;  // first, so that libjpeg's pointer to it is also a pointer to this
    int countedScan;
    std::int64_t blocks;
    // The most scans of all of the picture's blocks that kMaxScanBlocks allows, at most
    // kMaxScans: the number that the error's message gives.
    int allowedScans;
};

// Sets the monitor up for cinfo, whose header has been read, and installs it.
void InstallScanLimit(ScanLimit* limit, j_decompress_ptr cinfo);

}  // namespace jpeg
