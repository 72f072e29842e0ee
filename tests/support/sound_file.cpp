/*
 * Builds the whole sound in memory as interleaved samples in 16-bit units, then hands it to
 * libsndfile as floats or as shorts, depending on the format. Spikes are laid over the background,
 * so a later spike at the same place replaces an earlier one.
 */
#include "tests/support/sound_file.h"

#include <memory>
#include <sndfile.h>
#include <stdexcept>
#include <string>

namespace zorvtest {

void WriteSound(const std::filesystem::path& file, const Sound& sound) {
    auto frames = std::size_t(sound.lengthMs * std::uint64_t(sound.rate) / 1000);
    auto channels = std::size_t(sound.channels);
    std::vector<double> samples(frames * channels);
    // The sign flips from frame to frame and is the same in all channels of a frame: with two
    // channels and 1000 the samples run 1000, 1000, -1000, -1000.
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / channels) % 2 ? -sound.background : sound.background;
    // A spike must fall inside the sound. At 8000 Hz, 500 ms is frame 4000, and channel 1 of two
    // lands at sample 8001.
    for (const Spike& spike : sound.spikes)
        samples[std::size_t(spike.atMs * std::uint64_t(sound.rate) / 1000) * channels +
                std::size_t(spike.channel)] = spike.value;

    SF_INFO info{};
    info.samplerate = sound.rate;
    info.channels = sound.channels;
    info.format = sound.format == SoundFormat::Flac16  ? SF_FORMAT_FLAC | SF_FORMAT_PCM_16
                  : sound.format == SoundFormat::Wav16 ? SF_FORMAT_WAV | SF_FORMAT_PCM_16
                                                       : SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> out(sf_open(file.c_str(), SFM_WRITE, &info), &sf_close);
    if (!out)
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(nullptr));
    sf_count_t written = 0;
    if (sound.format == SoundFormat::WavFloat) {
        // Float samples are stored as given, in -1..1 units.
        std::vector<float> scaled(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            scaled[i] = float(samples[i] / 32768);
        written = sf_writef_float(out.get(), scaled.data(), sf_count_t(frames));
    } else {
        // Written as 16-bit values, exactly: libsndfile's float conversion would scale by 32767.
        std::vector<short> exact(samples.begin(), samples.end());
        written = sf_writef_short(out.get(), exact.data(), sf_count_t(frames));
    }
    if (written != sf_count_t(frames))
        throw std::runtime_error("cannot write " + file.string() + ": " + sf_strerror(out.get()));
}

} // namespace zorvtest
