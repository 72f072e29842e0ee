// Devices playing audio files: the peak table decoded from a file, the peak over the last poll at a
// position, looping from the signal's start, the per-process cache, and the file:PATH setting.
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/win/clock.h"
#include "tests/support/card_machine.h"
#include "tests/support/sound_file.h"
#include "virtualcard/card_control.h"
#include "virtualcard/peak_table_cache.h"
#include "virtualcard/signal.h"
#include "virtualcard/state_json.h"

using namespace virtualcard;
using zorvtest::Sound;
using zorvtest::SoundFormat;
using zorvtest::Spike;

namespace {

using Peaks = std::pair<std::uint16_t, std::uint16_t>;
// Not zero, so a block that was skipped in decoding cannot pass for background.
constexpr std::uint16_t kBackground = 1000;

// One second: a left spike at 255 ms (block 25), a right one at 975 ms (block 97).
Sound SpikedSound(SoundFormat format = SoundFormat::Wav16) {
    // Both spikes sit in the middle of a 10 ms block, so rounding to a frame cannot move them into
    // a neighbour. The right one is negative, so the table must hold magnitudes: -30000 has to
    // come out as 30000.
    Sound sound;
    sound.format = format;
    sound.background = kBackground;
    sound.spikes = {{0, 255, 20000}, {1, 975, -30000}};
    return sound;
}

// Puts its sound files under the machine's own root and gives back their paths, which the tests
// decode directly or name in a setting.
class FileSignal : public testing::Test {
protected:
    std::filesystem::path Write(const std::string& name, const Sound& sound) const {
        auto file = machine.root() / name;
        zorvtest::WriteSound(file, sound);
        return file;
    }
    // Writes the text as it is, for files that have a sound file's name but not its content. The
    // temporary stream closes at the end of its statement, so the file is complete on return.
    std::filesystem::path WriteText(const std::string& name, const std::string& text) const {
        auto file = machine.root() / name;
        std::ofstream(file) << text;
        return file;
    }

    zorvtest::CardMachine machine{1};
};

// The table expected of a one-second sound: the background in every block, each spike's magnitude in
// its own.
std::vector<Peaks> ExpectedBlocks(const Sound& sound) {
    // One second in 10 ms blocks. The 995 ms sound must give 100 as well, since its last half
    // block counts as a whole one.
    std::vector<Peaks> expected(100, Peaks{kBackground, kBackground});
    for (const Spike& spike : sound.spikes) {
        // The sign is dropped before the limit is applied: -12345 becomes 12345, and 50000 is cut
        // to kMaxPeak.
        auto peak = std::uint16_t(std::min(std::abs(spike.value), double(kMaxPeak)));
        // Whole division picks the block: 405 ms / 10 is block 40. A second spike on the same
        // channel and block would replace the first here, whatever its size, so the sounds below
        // avoid that.
        auto& block = expected[spike.atMs / PeakTable::kBlockMs];
        if (spike.channel == 0)
            block.first = peak;
        // A mono file shows its single channel on both sides, so the spike of 12345 is expected
        // twice in block 40.
        if (spike.channel == 1 || sound.channels == 1)
            block.second = peak;
    }
    return expected;
}

TEST_F(FileSignal, DecodingKeepsEachChannelsPeakOfEveryBlock) {
    struct Case {
        const char* name;
        Sound sound;
    };
    Sound mono = SpikedSound();
    mono.channels = 1;
    mono.spikes = {{0, 405, -12345}};
    Sound oddRate = SpikedSound(SoundFormat::Flac16);
    // With 220 frames to every block, 50 frames would be left over after a second and make a 101st
    // block, so block borders have to follow the time rather than a rounded frame count.
    oddRate.rate = 22050; // blocks of 220.5 frames
    Sound partialBlock = SpikedSound();
    partialBlock.rate = 44100;
    // The spike at 975 ms still lies inside the shortened sound, in block 97.
    partialBlock.lengthMs = 995;
    Sound beyondFullScale = SpikedSound(SoundFormat::WavFloat);
    // A float file can hold samples past full scale, so 50000 reaches the decoder uncut and has to
    // be limited there.
    beyondFullScale.spikes = {{0, 15, -32768}, {1, 15, 50000}, {1, 505, 32767}};
    Sound fullScale = SpikedSound();
    // The spike at 995 ms falls in block 99, so the last block is checked for more than
    // background.
    fullScale.spikes = {{0, 15, -32768}, {1, 995, 32767}};
    const Case cases[] = {
        {"stereo.wav", SpikedSound()},
        {"stereo.flac", SpikedSound(SoundFormat::Flac16)},
        {"mono.wav", mono},
        {"odd_rate.flac", oddRate},
        {"partial_block.wav", partialBlock}, // 995 ms: the last block is rounded up
        {"beyond_full_scale.wav", beyondFullScale},
        {"full_scale.wav", fullScale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto table = DecodePeakTable(Write(c.name, c.sound), error);
        ASSERT_TRUE(table) << error;
        EXPECT_EQ(table->blocks, ExpectedBlocks(c.sound));
        EXPECT_EQ(table->LengthMs(), 1000u);
    }
}

TEST(PeakTable, ThePeakBeforeAPositionCoversTheLastPollAndWrapsAtTheStart) {
    PeakTable table;
    // Built by hand, so the window arithmetic is tested without any decoding.
    table.blocks.assign(100, Peaks{kBackground, kBackground});
    table.blocks[25].first = 20000;
    table.blocks[97].second = 30000;
    // The window is the ten whole blocks before the one the position falls in. At 359 that is
    // blocks 25 to 34, at 360 blocks 26 to 35. At 70 it wraps to blocks 97 to 99 and 0 to 6, so
    // the right spike still shows; at 80 it begins with block 98 and the spike is gone.
    const std::pair<std::uint64_t, Peaks> cases[] = {
        {250, {kBackground, kBackground}},                                    // blocks 15 to 24
        {260, {20000, kBackground}},                                          // the spike's block just ended
        {359, {20000, kBackground}},       {360, {kBackground, kBackground}}, // 100 ms after it
        {970, {kBackground, kBackground}}, {980, {kBackground, 30000}},
        {0, {kBackground, 30000}}, // the end of the file, before the loop's start
        {70, {kBackground, 30000}},        {80, {kBackground, kBackground}},
    };
    for (const auto& [position, peaks] : cases) {
        SCOPED_TRACE(position);
        EXPECT_EQ(table.PeakBefore(position, kPeakPollMs), peaks);
    }
    PeakTable shorter;
    // Three blocks last 30 ms, less than the window, so the position no longer matters: the left
    // peak 3 comes from the last block and the right peak 9 from the first.
    shorter.blocks = {{1, 9}, {2, 8}, {3, 7}};
    EXPECT_EQ(shorter.PeakBefore(10, kPeakPollMs), Peaks(3, 9)) << "a file shorter than a poll: all of it";
}

TEST_F(FileSignal, PlaysInALoopFromItsStartOnTheGivenClock) {
    auto file = Write("loop.wav", SpikedSound()).string();
    constexpr std::uint64_t kStart = 5000;
    Signal signal = Signal::File(file, kStart);
    // The position is the time since the start, modulo the file's 1000 ms: 7260 gives 260. For 740
    // ms before the start it must be 1000 - 740 = 260 too; a plain unsigned subtraction would wrap
    // at 2^64 and land on 876, where only background plays.
    const std::pair<std::uint64_t, Peaks> cases[] = {
        {kStart + 250, {kBackground, kBackground}},
        {kStart + 260, {20000, kBackground}},
        {kStart + 1260, {20000, kBackground}}, // once round the loop
        {kStart + 7260, {20000, kBackground}},
        {kStart + 1050, {kBackground, 30000}}, // the loop's end shows after its start
        {kStart - 740, {20000, kBackground}},  // a clock behind the start: still on the loop
    };
    for (const auto& [now, peaks] : cases) {
        SCOPED_TRACE(now);
        EXPECT_EQ(PeakPair(signal, 0, Device::AnalogIn, now), peaks);
        EXPECT_EQ(PeakPair(signal, 3, Device::DigitalOut, now), peaks) << "every device plays it alike";
    }
}

TEST_F(FileSignal, TheCacheFollowsTheFileAndAMissingOneIsSilence) {
    // With an interval of zero every Find looks at the file again, so each change below shows at
    // once.
    PeakTableCache cache(std::chrono::milliseconds(0));
    std::string path = (machine.root() / "changing.wav").string();
    EXPECT_EQ(cache.Find(path), nullptr) << "not there yet";

    zorvtest::WriteSound(path, SpikedSound());
    auto first = cache.Find(path);
    ASSERT_NE(first, nullptr);
    // Compares pointers, so an equal table decoded afresh would fail.
    EXPECT_EQ(cache.Find(path), first) << "an unchanged file is not decoded again";

    Sound longer = SpikedSound();
    // The new length changes the file's size too, so the two versions differ in more than their
    // time of writing.
    longer.lengthMs = 2000;
    zorvtest::WriteSound(path, longer);
    auto second = cache.Find(path);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->LengthMs(), 2000u);
    // The cache replaces its table instead of changing it, so a caller still holding the old one
    // keeps consistent data.
    EXPECT_EQ(first->LengthMs(), 1000u) << "a table in use stays whole";

    std::filesystem::remove(path);
    EXPECT_EQ(cache.Find(path), nullptr);
    // A file that exists but cannot be decoded gives the same null as a missing one.
    std::ofstream(path) << "no longer sound";
    EXPECT_EQ(cache.Find(path), nullptr);
}

TEST_F(FileSignal, WithinTheRecheckIntervalTheCacheDoesNotLookAtTheFile) {
    // An hour is far longer than the test, so the second Find falls within the interval and
    // returns the old table although the file is gone.
    PeakTableCache cache(std::chrono::hours(1));
    std::string path = (machine.root() / "kept.wav").string();
    zorvtest::WriteSound(path, SpikedSound());
    auto table = cache.Find(path);
    ASSERT_NE(table, nullptr);
    std::filesystem::remove(path);
    EXPECT_EQ(cache.Find(path), table);
    std::string error;
    // Load ignores the interval, and its failure replaces what the cache held: the Find after it
    // returns null without waiting out the hour.
    EXPECT_EQ(cache.Load(path, error), nullptr) << "loading looks at once";
    EXPECT_EQ(cache.Find(path), nullptr);
}

TEST_F(FileSignal, ASettingStoresTheAbsolutePathAndStartsNow) {
    // Switches back to the real clock in its destructor, so a failed ASSERT, which returns early,
    // cannot leave the manual clock on for later tests.
    struct ManualClock {
        ManualClock() { win::clock::UseManualClockForTesting(true); }
        ~ManualClock() { win::clock::UseManualClockForTesting(false); }
    } manualClock;
    Write("relative.flac", SpikedSound(SoundFormat::Flac16));
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(machine.root());
    // Asked of the system after the change of directory instead of joined to the machine's root,
    // so both sides agree even if the root is reached through a symbolic link.
    auto absolute = std::filesystem::current_path() / "relative.flac";
    win::clock::MoveManualClock(1234);
    CardsState state = DefaultState(2);
    std::string error = ApplyCardSetting(state, "2.signal.digital_in", "file:./relative.flac");
    // The working directory belongs to the whole process, so it is restored before the first
    // ASSERT can leave the test.
    std::filesystem::current_path(previous);
    ASSERT_EQ(error, "");
    // The manual clock has not moved since the setting was applied, so Now() is still the signal's
    // start. The "./" of the setting must be gone from the stored path.
    EXPECT_EQ(state.card[1].signal[int(Device::DigitalIn)],
              Signal::File(absolute.string(), win::clock::Now()));
    EXPECT_EQ(ApplyCardSetting(state, "2.signal.digital_in", "demo"), "");
    EXPECT_EQ(state, DefaultState(2)) << "demo again";
}

TEST_F(FileSignal, FilesThatCannotPlayAreRefusedWithLibsndfilesReason) {
    struct Case {
        std::string value;
        std::string named; // in the error, when the setting names a file
        std::string reason;
    };
    auto missing = machine.root() / "missing.wav";
    auto text = WriteText("text.wav", "RIFF but not really a sound file");
    auto empty = WriteText("empty.wav", "");
    // A valid file with a header and no frames. The spikes go as well, since none could lie within
    // a length of zero.
    Sound silentLength = SpikedSound();
    silentLength.lengthMs = 0;
    silentLength.spikes.clear();
    auto noFrames = Write("no_frames.wav", silentLength);
    const Case cases[] = {
        {"file:" + missing.string(), missing.string(), "No such file"},
        {"file:" + text.string(), text.string(), "Format not recognised"},
        {"file:" + empty.string(), empty.string(), "Format not recognised"},
        {"file:" + noFrames.string(), noFrames.string(), "holds no sound"},
        {"file:" + machine.root().string(), machine.root().string(), "not a regular file"},
        {"file:", "", "names no file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CardsState state = DefaultState(1);
        std::string error = ApplyCardSetting(state, "1.signal.analog_in", c.value);
        EXPECT_TRUE(error.starts_with("1.signal.analog_in ")) << error;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // A refused setting must leave the state as it was, not half changed.
        EXPECT_EQ(state, DefaultState(1));
    }
}

TEST(FileSignalState, TheFileAndItsStartSurviveTheStateFile) {
    CardsState state = DefaultState(2);
    // The path holds a space and a second colon, so only the leading "file:" may be split off.
    // Nothing is written at this path: saving and loading the state must not need the file.
    state.card[1].signal[int(Device::AnalogOut)] = Signal::File("/music/a b:c.flac", 987654321);
    auto json = StateToJson(state);
    EXPECT_EQ(json["card"][1]["signal"]["analog_out"], "file:/music/a b:c.flac");
    EXPECT_EQ(json["card"][1]["signal_start"], nlohmann::json({{"analog_out", 987654321}}));
    EXPECT_TRUE(json["card"][0]["signal_start"].empty()) << "only devices playing files have a start";
    std::string error;
    // Goes through text, as a state file would, so number types and escaping are tested too.
    auto back = StateFromJson(nlohmann::json::parse(json.dump()), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, state);
}

TEST(FileSignalState, AStartWithoutAFileOrAFileWithoutAPathIsDamage) {
    CardsState state = DefaultState(1);
    state.card[0].signal[0] = Signal::File("/music/x.wav", 5);
    // In turn: a start for a device that plays no file, a start for an unknown device, a negative
    // start, a file without a path, and a path without the "file:" prefix.
    const std::function<void(nlohmann::json&)> damages[] = {
        [](auto& json) { json["card"][0]["signal_start"]["digital_in"] = 1; },
        [](auto& json) { json["card"][0]["signal_start"]["mixer"] = 1; },
        [](auto& json) { json["card"][0]["signal_start"]["analog_in"] = -1; },
        [](auto& json) { json["card"][0]["signal"]["analog_in"] = "file:"; },
        [](auto& json) { json["card"][0]["signal"]["analog_in"] = "music.wav"; },
    };
    for (const auto& damage : damages) {
        // A fresh copy for each case, so every refusal is due to a single fault.
        auto json = nlohmann::json::parse(StateToJson(state).dump());
        damage(json);
        std::string error;
        EXPECT_FALSE(StateFromJson(json, error)) << json["card"][0].dump();
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
