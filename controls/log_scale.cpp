/*
 * Changes base through binary logarithms: base 10 and x 100 give 2.
 */
#include "controls/log_scale.h"

#include <cmath>

namespace controls {

double LogToBase(double base, double x) {
    return std::log2(x) / std::log2(base);
}

} // namespace controls
