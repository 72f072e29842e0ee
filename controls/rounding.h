// Rounding as the controls' arithmetic needs it.
#pragma once

#include <cmath>
#include <limits>

namespace controls {

// To the nearest integer, halves to the even neighbour (97.5 gives 98, 96.5 gives 96). A value that
// is not a number gives 0 and one beyond the int range the nearest end, so a degenerate scale never
// turns into undefined behaviour.
inline int Round(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(std::nearbyint(value)); // the default rounding mode: halves to even
}

} // namespace controls
