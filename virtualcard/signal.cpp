#include "virtualcard/signal.h"

#include "virtualcard/peak_table_cache.h"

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

std::pair<std::uint16_t, std::uint16_t> FilePeaks(const Signal& signal, std::uint64_t nowMs) {
    auto table = ProcessPeakTables().Find(signal.file);
    if (!table)
        return {0, 0};
    // Signed, so that a reader whose clock is behind the start (a manual clock reading a start set on
    // the real one) still lands on a position every such reader agrees on.
    auto length = std::int64_t(table->LengthMs());
    auto elapsed = std::int64_t(nowMs - signal.startMs);
    auto position = ((elapsed % length) + length) % length;
    return table->PeakBefore(std::uint64_t(position), kPeakPollMs);
}

} // namespace

std::pair<std::uint16_t, std::uint16_t> PeakPair(const Signal& signal, int card, Device device,
                                                 std::uint64_t nowMs) {
    switch (signal.kind) {
    case Signal::Kind::Fixed:
        return {signal.left, signal.right};
    case Signal::Kind::File:
        return FilePeaks(signal, nowMs);
    case Signal::Kind::Demo:
        break;
    }
    std::uint64_t t = nowMs + kDevicePhaseMs * std::uint64_t(card * kDeviceCount + int(device));
    return {Triangle(t), Triangle(t + kQuarterMs)};
}

} // namespace virtualcard
