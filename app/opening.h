#pragma once
// The opened picture: its path and its size as loaded.

#include <QString>
#include <cstdint>

namespace orvanel {

extern QString picfile;
extern std::int32_t picwidth;
extern std::int32_t picheight;

// The program's folder, ending with its separator; the picture dialog starts there.
extern QString progdir;

}  // namespace orvanel
