// The peak pair a device's measurement reports.
#pragma once

#include <cstdint>
#include <utility>

#include "virtualcard/state.h"

namespace virtualcard {

// The meters' poll interval: a file signal reports the peaks of the file over the last one.
inline constexpr std::uint64_t kPeakPollMs = 100;

// A fixed pair as set; the demo signal is a triangle sweeping 0 to full scale every two seconds, the
// right channel a quarter period behind the left and each card and device at its own phase, so that
// meters visibly move and differ. A file plays in a loop from the signal's start (silence while it
// cannot be read), at (nowMs - startMs) modulo its length.
std::pair<std::uint16_t, std::uint16_t> PeakPair(const Signal& signal, int card, Device device,
                                                 std::uint64_t nowMs);

} // namespace virtualcard
