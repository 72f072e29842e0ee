// make_test_music OUT.flac: synthesises the repository's test music, 16 seconds of stereo sound for
// the meters: a melody and a bass line with note envelopes, a kick, a snare and hi-hats from noise,
// left and right at different levels, quiet and loud passages. Deterministic: the same file each run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <random>
#include <sndfile.h>
#include <vector>

namespace {

constexpr int kRate = 11025;
constexpr double kBeat = 0.5; // seconds: 120 beats a minute
constexpr int kBeats = 32;
constexpr double kLength = kBeats * kBeat;

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t frames) : left(frames), right(frames) {}
};

// Attack, then exponential decay; ends at the note's length.
double Envelope(double t, double length, double attack, double decay) {
    if (t < 0 || t >= length)
        return 0;
    double rise = std::min(1.0, t / attack);
    double release = std::min(1.0, (length - t) / 0.02); // no click at the end
    return rise * std::exp(-t / decay) * release;
}

double Frequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// Adds one voice, panned by its own left and right gains.
template <class Wave>
void Add(Stereo& out, double start, double length, double gainLeft, double gainRight, Wave wave) {
    auto first = std::size_t(start * kRate);
    auto last = std::min(out.left.size(), std::size_t((start + length) * kRate));
    for (std::size_t i = first; i < last; ++i) {
        double t = double(i) / kRate - start;
        double v = wave(t);
        out.left[i] += float(gainLeft * v);
        out.right[i] += float(gainRight * v);
    }
}

void Note(Stereo& out, double start, double length, int midiNote, double gainLeft, double gainRight) {
    double f = Frequency(midiNote);
    Add(out, start, length, gainLeft, gainRight, [&](double t) {
        double phase = 2 * std::numbers::pi * f * t;
        // A few harmonics so it sounds like an instrument, not a test tone.
        return Envelope(t, length, 0.01, 0.35) *
               (std::sin(phase) + 0.4 * std::sin(2 * phase) + 0.15 * std::sin(3 * phase));
    });
}

void Kick(Stereo& out, double start, double gain) {
    Add(out, start, 0.25, gain, gain, [](double t) {
        double f = 50 + 90 * std::exp(-t / 0.03); // a falling pitch
        return Envelope(t, 0.25, 0.002, 0.08) * std::sin(2 * std::numbers::pi * f * t);
    });
}

void Noise(Stereo& out, std::minstd_rand& random, double start, double length, double decay, double gainLeft,
           double gainRight) {
    std::uniform_real_distribution<double> sample(-1, 1);
    Add(out, start, length, gainLeft, gainRight,
        [&](double t) { return Envelope(t, length, 0.001, decay) * sample(random); });
}

// Whether a beat is in one of the loud passages (beats 8 to 19 and 24 to 31).
bool Loud(int beat) {
    return (beat >= 8 && beat < 20) || beat >= 24;
}

Stereo Compose() {
    Stereo out(std::size_t(kLength * kRate));
    std::minstd_rand random(7);
    const int melody[] = {72, 74, 76, 79, 76, 74, 72, 67};
    const int bass[] = {48, 48, 53, 55};
    for (int beat = 0; beat < kBeats; ++beat) {
        double at = beat * kBeat;
        double level = Loud(beat) ? 1.0 : 0.2;
        // The melody sits left, the bass in the middle, the snare right.
        Note(out, at, kBeat * 0.9, melody[beat % 8], 0.22 * level, 0.1 * level);
        if (beat % 2 == 0)
            Note(out, at, 2 * kBeat * 0.95, bass[(beat / 2) % 4], 0.2 * level, 0.2 * level);
        if (!Loud(beat))
            continue;
        Kick(out, at, 0.35);
        if (beat % 2 == 1)
            Noise(out, random, at, 0.18, 0.05, 0.1, 0.28);
        Noise(out, random, at + kBeat / 2, 0.04, 0.01, 0.05, 0.08);
    }
    // A fade at the end, so that the loop back to the quiet start is not a jump.
    for (std::size_t i = 0; i < out.left.size(); ++i) {
        double fade = std::min(1.0, (kLength - double(i) / kRate) / 1.5);
        out.left[i] = float(std::clamp(out.left[i] * fade, -1.0, 1.0));
        out.right[i] = float(std::clamp(out.right[i] * fade, -1.0, 1.0));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_test_music OUT.flac\n");
        return 2;
    }
    Stereo music = Compose();
    std::vector<float> frames;
    for (std::size_t i = 0; i < music.left.size(); ++i) {
        frames.push_back(music.left[i]);
        frames.push_back(music.right[i]);
    }
    SF_INFO info{};
    info.samplerate = kRate;
    info.channels = 2;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> file(sf_open(argv[1], SFM_WRITE, &info), &sf_close);
    if (!file) {
        std::fprintf(stderr, "make_test_music: %s: %s\n", argv[1], sf_strerror(nullptr));
        return 1;
    }
    auto count = sf_count_t(music.left.size());
    if (sf_writef_float(file.get(), frames.data(), count) != count) {
        std::fprintf(stderr, "make_test_music: %s: %s\n", argv[1], sf_strerror(file.get()));
        return 1;
    }
    return 0;
}
