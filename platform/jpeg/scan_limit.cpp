#include "platform/jpeg/scan_limit.h"

#include <algorithm>

namespace jpeg {
namespace {

// The blocks that the scan now started walks: its MCUs, each of blocks_in_MCU blocks (for a
// scan of one component, an MCU is one block).
std::int64_t ScanBlocks(j_decompress_ptr cinfo)
{
    return std::int64_t(cinfo->MCUs_per_row) * cinfo->MCU_rows_in_scan * cinfo->blocks_in_MCU;
}

void MonitorScans(j_common_ptr common)
{
    if (!common->is_decompressor)
        return;
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    auto* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
    if (cinfo->input_scan_number == limit->countedScan || cinfo->comps_in_scan == 0)
        return;
    limit->countedScan = cinfo->input_scan_number;
    limit->blocks += ScanBlocks(cinfo);
    if (cinfo->input_scan_number > kMaxScans || limit->blocks > kMaxScanBlocks) {
        common->err->msg_code = kErrTooManyScans;
        common->err->error_exit(common);
    }
}

}  // namespace

void InstallScanLimit(ScanLimit* limit, j_decompress_ptr cinfo)
{
    std::int64_t pictureBlocks = 0;
    for (int ci = 0; ci < cinfo->num_components; ++ci)
        pictureBlocks += std::int64_t(cinfo->comp_info[ci].width_in_blocks) * cinfo->comp_info[ci].height_in_blocks;
    limit->pub.progress_monitor = MonitorScans;
    limit->countedScan = 0;
    limit->blocks = 0;
    limit->allowedScans = int(std::min<std::int64_t>(kMaxScans, kMaxScanBlocks / std::max<std::int64_t>(pictureBlocks, 1)));
    cinfo->progress = &limit->pub;
}

}  // namespace jpeg
