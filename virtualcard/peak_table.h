// The peaks of an audio file, as a real card's meter would see it played: per channel the peak of every
// 10 ms block, so that the peak over any poll interval is a few lookups and never touches the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace virtualcard {

struct PeakTable {
    static constexpr std::uint64_t kBlockMs = 10;

    // Left and right peak of each block, 0 to kMaxPeak; a mono file's in both.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> blocks;

    // The playing time, rounded up to whole blocks; the file loops after it.
    std::uint64_t LengthMs() const { return blocks.size() * kBlockMs; }

    // The peak pair over the windowMs before positionMs (whole blocks before the one positionMs falls
    // in), wrapping to the end of the file before its start. positionMs is below LengthMs().
    std::pair<std::uint16_t, std::uint16_t> PeakBefore(std::uint64_t positionMs,
                                                       std::uint64_t windowMs) const;
};

// Decodes the whole file (any format libsndfile reads). Nothing, with the reason in error, when it
// cannot be opened or decoded, or holds no sound. Defined by the library the program links: libsndfile's
// decoder, or none for a program that never meters (CMakeLists.txt).
std::optional<PeakTable> DecodePeakTable(const std::filesystem::path& file, std::string& error);

} // namespace virtualcard
