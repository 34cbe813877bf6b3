#pragma once
// How libjpeg's errors and warnings reach the picture classes.
//
// - A fatal libjpeg error becomes rtl::EJPEG "Erreur JPEG #<n>", n being libjpeg's own message
//   number (the JERR_ codes of jerror.h).
// - Warnings (corrupt data, premature end of the file) are counted and never fatal: libjpeg
//   goes on with what it can decode. Nothing is printed.
// - A progressive file with too many scans for its size is stopped as the error kErrTooManyScans
//   (see scan_limit.h).

#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE
#include <jpeglib.h>

namespace jpeg {

// The most scans that a file may have, whatever its size.
constexpr int kMaxScans = 1000;
// The message number of the error for a file with too many scans; libjpeg's own numbers are all
// below it.
constexpr int kErrTooManyScans = 1000;

// libjpeg's error manager for one compress or decompress object. libjpeg is C: its error_exit
// must not return, and no C++ exception may unwind through libjpeg's frames, so error_exit
// longjmps back to the setjmp of the function that called libjpeg. That function and the ones
// it calls keep only plain C data across the jump (the libjpeg object, this struct, raw pointers
// into buffers that their C++ caller owns), so the jump skips no destructor and leaks nothing:
// the libjpeg object is destroyed after the jump, and the caller raises the exception once the
// guarded function has returned.
struct ErrorManager {
    jpeg_error_mgr pub;  // first, so that libjpeg's pointer to it is also a pointer to this
    std::jmp_buf jump;
};

// Sets the manager up and returns what goes into cinfo.err.
jpeg_error_mgr* InitErrorManager(ErrorManager* manager);

// rtl::EJPEG for libjpeg's message number, or for kErrTooManyScans "Erreur JPEG #1000 (image
// progressive de plus de <allowedScans> passes)".
[[noreturn]] void RaiseJpegError(int code, int allowedScans = kMaxScans);

}  // namespace jpeg
