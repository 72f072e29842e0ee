#include "virtualcard/signal.h"

namespace virtualcard {

namespace {

constexpr std::uint64_t kPeriodMs = 2000;
constexpr std::uint64_t kQuarterMs = kPeriodMs / 4;
constexpr std::uint64_t kDevicePhaseMs = 130;

std::uint16_t Triangle(std::uint64_t t) {
    std::uint64_t half = kPeriodMs / 2;
    std::uint64_t inPeriod = t % kPeriodMs;
    std::uint64_t rise = inPeriod < half ? inPeriod : kPeriodMs - inPeriod;
    return std::uint16_t(rise * kMaxPeak / half);
}

} // namespace

std::pair<std::uint16_t, std::uint16_t> PeakPair(const Signal& signal, int card, Device device,
                                                 std::uint64_t nowMs) {
    if (!signal.demo)
        return {signal.left, signal.right};
    std::uint64_t t = nowMs + kDevicePhaseMs * std::uint64_t(card * kDeviceCount + int(device));
    return {Triangle(t), Triangle(t + kQuarterMs)};
}

} // namespace virtualcard
