// Logarithms to any base.
#pragma once

namespace controls {

// ln x / ln base, computed as log2 x / log2 base. No checks: a base of 1 or a non-positive x gives
// what the floating-point unit gives.
double LogToBase(double base, double x);

} // namespace controls
