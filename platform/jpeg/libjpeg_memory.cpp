#include "platform/jpeg/libjpeg_memory.h"

#include <cstdint>

namespace jpeg {
namespace {

std::int64_t RoundUp(std::int64_t value, std::int64_t step) { return (value + step - 1) / step * step; }

}  // namespace

long LibjpegMemoryFor(j_decompress_ptr cinfo)
{
    std::int64_t blocks = 0;
    for (int ci = 0; ci < cinfo->num_components; ++ci) {
        const jpeg_component_info& component = cinfo->comp_info[ci];
        blocks += RoundUp(component.width_in_blocks, component.h_samp_factor)
                  * RoundUp(component.height_in_blocks, component.v_samp_factor);
    }
    return long(blocks * std::int64_t(sizeof(JBLOCK)) + kLibjpegWorkingMemory);
}

}  // namespace jpeg
