#pragma once
// The band's start and the black level, picked on the working strip.

#include <cstdint>

namespace orvanel {

// Column and row of the last press on the working strip made while the left button was down.
extern std::int32_t x1;
extern std::int32_t y1;
// The value of one picked pixel divided by 1000; 0 means that none is picked.
extern float blacklevel;

}  // namespace orvanel
