#pragma once
// The memory that libjpeg may take for one picture.

#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

namespace jpeg {

// Room for what libjpeg allocates besides the coefficients: its tables and the few rows that it
// works on at a time, 64 KB long at the widest.
constexpr long kLibjpegWorkingMemory = 64L * 1024 * 1024;

// For cinfo, whose header has been read: the coefficient buffers of the whole picture, which a
// progressive (or multi-scan) file needs, component by component as libjpeg lays them out
// (rounded up to whole MCUs), and the working memory. Within the picture bound, at most about
// 800 MB (four full-size components of 100 million pixels) and the working memory.
long LibjpegMemoryFor(j_decompress_ptr cinfo);

}  // namespace jpeg
