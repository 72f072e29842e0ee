// The peak pair a device's measurement reports.
#pragma once

#include <cstdint>
#include <utility>

#include "virtualcard/state.h"

namespace virtualcard {

// A fixed pair as set; the demo signal is a triangle sweeping 0 to full scale every two seconds, the
// right channel a quarter period behind the left and each card and device at its own phase, so that
// meters visibly move and differ.
std::pair<std::uint16_t, std::uint16_t> PeakPair(const Signal& signal, int card, Device device,
                                                 std::uint64_t nowMs);

} // namespace virtualcard
