/*
 * Takes the loudest left and right values, each on its own, over a window of blocks treated as a
 * ring.
 */
#include "virtualcard/peak_table.h"

#include <algorithm>

namespace virtualcard {

std::pair<std::uint16_t, std::uint16_t> PeakTable::PeakBefore(std::uint64_t positionMs,
                                                              std::uint64_t windowMs) const {
    std::size_t count = blocks.size();
    // With 20 blocks, position 30 and window 100, current is 3 and span 10: blocks 2, 1, 0, then
    // 19 down to 13.
    std::size_t current = std::size_t(positionMs / kBlockMs) % count;
    std::size_t span = std::clamp<std::size_t>(std::size_t(windowMs / kBlockMs), 1, count);
    std::pair<std::uint16_t, std::uint16_t> peak{0, 0};
    for (std::size_t back = 1; back <= span; ++back) {
        const auto& block = blocks[(current + count - back) % count];
        peak.first = std::max(peak.first, block.first);
        peak.second = std::max(peak.second, block.second);
    }
    return peak;
}

} // namespace virtualcard
