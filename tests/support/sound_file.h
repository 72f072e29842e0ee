// Audio files with known peaks, for the tests of devices playing files: a steady background level and
// single-sample spikes at chosen times, written with libsndfile. Failures throw.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace zorvtest {

enum class SoundFormat { Wav16, Flac16, WavFloat };

// Sample values are in 16-bit units (32768 is full scale); a float file may go beyond it.
struct Spike {
    int channel;
    std::uint64_t atMs;
    double value;
};

struct Sound {
    SoundFormat format = SoundFormat::Wav16;
    int rate = 8000;
    int channels = 2;
    std::uint64_t lengthMs = 1000;
    double background = 1000; // every sample is + or - this
    std::vector<Spike> spikes;
};

void WriteSound(const std::filesystem::path& file, const Sound& sound);

} // namespace zorvtest
