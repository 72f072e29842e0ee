// The peak tables of audio files, decoded by libsndfile.
#include <algorithm>
#include <cmath>
#include <memory>
#include <sndfile.h>

#include "virtualcard/peak_table.h"
#include "virtualcard/state.h"

namespace virtualcard {

namespace {

constexpr std::uint64_t kBlocksPerSecond = 1000 / PeakTable::kBlockMs;
constexpr sf_count_t kChunkFrames = 4096;

// libsndfile reads samples scaled to -1..1 (a 16-bit sample s as s / 32768), so 16-bit peaks come
// out exactly as the file holds them; full scale -1 and anything beyond clamps to kMaxPeak.
std::uint16_t PeakOf(float sample) {
    float magnitude = std::min(std::fabs(sample) * 32768.0f, float(kMaxPeak));
    return std::uint16_t(magnitude);
}

} // namespace

std::optional<PeakTable> DecodePeakTable(const std::filesystem::path& file, std::string& error) {
    // A pipe or device would block or never end.
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !std::filesystem::is_regular_file(file, ec)) {
        error = "not a regular file";
        return std::nullopt;
    }
    SF_INFO info{};
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> sound(sf_open(file.c_str(), SFM_READ, &info), &sf_close);
    if (!sound) {
        error = sf_strerror(nullptr);
        return std::nullopt;
    }
    if (info.samplerate <= 0 || info.channels <= 0) {
        error = "no sample rate or channels";
        return std::nullopt;
    }
    auto channels = std::size_t(info.channels);
    auto rate = std::uint64_t(info.samplerate);
    std::vector<float> samples(std::size_t(kChunkFrames) * channels);
    PeakTable table;
    std::uint64_t frame = 0;
    for (sf_count_t read; (read = sf_readf_float(sound.get(), samples.data(), kChunkFrames)) > 0;) {
        for (sf_count_t i = 0; i < read; ++i, ++frame) {
            auto block = std::size_t(frame * kBlocksPerSecond / rate);
            if (block >= table.blocks.size())
                table.blocks.resize(block + 1);
            const float* at = &samples[std::size_t(i) * channels];
            auto& peak = table.blocks[block];
            peak.first = std::max(peak.first, PeakOf(at[0]));
            peak.second = std::max(peak.second, PeakOf(at[channels > 1 ? 1 : 0]));
        }
    }
    if (sf_error(sound.get()) != SF_ERR_NO_ERROR) {
        error = sf_strerror(sound.get());
        return std::nullopt;
    }
    if (table.blocks.empty()) {
        error = "holds no sound";
        return std::nullopt;
    }
    table.blocks.shrink_to_fit();
    return table;
}

} // namespace virtualcard
